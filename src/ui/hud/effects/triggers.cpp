/*
 * Turns one collect event into signals that share a start position, and lets a second component
 * hand those same signals on as plain events.
 */
#include "ui/hud/effects/triggers.h"

#include "engine/data/numbers.h"
#include "resources/api/station_resources.h"

namespace orbika::ui {

// Raises two signals: the first carries the station's own resource object, the second the id with
// the amount as a whole number. Soft currency skips this method, so it raises only the second,
// with amount 0.
void UIEffectsTriggerView::OnResourceCollectionHandler(std::string_view resourceId, float amount) {
    _resourcesCollectedSignal->Dispatch({StartPosition(), _resourceStorage->GetStationResource(resourceId)});
    Fly(std::string(resourceId), ToInt(amount));
}

void UIEffectsTriggerView::Fly(std::string resourceId, int amount) {
    _currencyCollectSignal->Dispatch({.From = StartPosition(),
                                      .IsScreenPoint = _isScreenPoint,
                                      .ResourceId = std::move(resourceId),
                                      .Amount = amount,
                                      .FadeInAnimationStrategy = FadeInAnimationStrategy::None});
}

void UIEffectsObservableVew::Start() {
    // Both signals are optional here. Where one is absent, its event simply stays silent.
    if (_resourcesCollectedSignal) {
        _resourcesCollectedSignal->AddListener(this,
                                               [this](const auto& args) { OnResourceCollectedEvent.Invoke(args); });
    }
    if (_currencyCollectSignal) {
        _currencyCollectSignal->AddListener(this, [this](const auto& args) { CurrencyCollectionEffect.Invoke(args); });
    }
}

}  // namespace orbika::ui
