/*
 * Drives two HUD views and a cheat toggle. The idle warning takes shuttle counts from a signal,
 * waits for a delay and then slides its panel in, or slides it out when the count drops below one.
 * The income view rewrites its figure on soft currency changes, and fits the glow to the new text.
 * The cheat flips the asteroid capacity views and tells its listeners. Widgets are optional in
 * both views, hence the null checks before each use.
 */
#include "mining/hud/mining_hud_views.h"

#include <fmt/core.h>

#include "balance/api/currencies.h"
#include "balance/api/income_node.h"
#include "balance/api/income_service.h"
#include "crew/api/crew_cycle.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/world.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "mining/api/asteroid.h"
#include "mining/api/mining_manager.h"
#include "mining/api/mining_signals.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace orbika::mining {

void ShuttleIdleWarningView::Start() {
    if (_widgets.Warning) _widgets.Warning->SetActive(false);
    _showed = false;
    // The current count is shown first, through the same path as later changes, so shuttles
    // already idle start the delay without waiting for a signal.
    OnCount(_miningManager->GetIdleShuttlesCount());
    _signal->AddListener(this, &ShuttleIdleWarningView::OnCount);
}

void ShuttleIdleWarningView::OnCount(int count) {
    // A repeated count changes nothing, so it neither rewrites the label nor disturbs a delay
    // under way.
    if (count == _idleCount) return;
    _idleCount = count;
    const std::string label =
        _settings.Localized ? _localization->GetTranslation(_settings.IdleShuttleKey) : _settings.IdleShuttleKey;
    if (_widgets.Label) _widgets.Label->SetText(fmt::format("{} {}", count, label));

    // Dropping to zero cancels a running delay, so the next idle shuttle waits the full time
    // again. For example, 0 to 2 starts the delay, 2 to 3 only rewrites the label, and 3 to 0
    // stops it.
    if (count < 1) {
        _waiting.Stop();
        _waiting = {};
        if (_showed) SlideOut();
        return;
    }
    if (!_showed && !IsWaiting()) _waiting = StartRoutine(Wait());
}

Routine ShuttleIdleWarningView::Wait() {
    _timerStart = Time::Now();
    // The condition reads _timerStart afresh at each check, which lets OnApplicationFocus shorten
    // a wait that is already running.
    co_await WaitUntil([&] { return Time::Now() >= _timerStart + static_cast<float>(_settings.WaitSecondsToShow); });
    _waiting = {};
    if (_idleCount > 0) SlideIn();
}

void ShuttleIdleWarningView::SlideIn() {
    // Ends any earlier move first, so that two tweens never pull the same panel.
    _tween.Kill();
    _showed = true;
    if (_widgets.Warning) _widgets.Warning->SetActive(true);
    if (!_widgets.MovedPanel) return;
    const Vec2 position = _widgets.MovedPanel->AnchoredPosition();
    // Jumps to the hidden position before moving to x = 0, and keeps y as the layout set it.
    _widgets.MovedPanel->SetAnchoredPosition({static_cast<float>(_settings.HidePosX), position.y});
    _tween = Tweens::AnchoredMoveX(_widgets.MovedPanel, 0, _settings.AnimationShowTime);
}

void ShuttleIdleWarningView::SlideOut() {
    _tween.Kill();
    const auto hide = [this] {
        _showed = false;
        if (_widgets.Warning) _widgets.Warning->SetActive(false);
    };
    // With no panel to move there is no tween to finish, so the warning is hidden at once.
    if (!_widgets.MovedPanel) return hide();
    _tween =
        Tweens::AnchoredMoveX(_widgets.MovedPanel, static_cast<float>(_settings.HidePosX), _settings.AnimationHideTime)
            .OnComplete(this, hide);
}

void ShuttleIdleWarningView::OnApplicationFocus(bool hasFocus) {
    // On the absolute clock: a change of zone while away is no time away.
    const double now = static_cast<double>(CurrentHost().Clock().UtcTicks()) / 1e7;
    if (!hasFocus) {
        _focusLostAt = now;
        return;
    }
    // Moves the start back by the time away, so that time counts towards the delay. With a start
    // of 100, a wait of 30 and 12 seconds away, the start becomes 88 and the wait ends at 118
    // instead of 130. The difference is taken in double because a float would round off seconds of
    // an absolute time; a clock set back counts as zero.
    if (_focusLostAt > 0) _timerStart -= static_cast<float>(std::max(0.0, now - _focusLostAt));
}

void SoftCurrencyIncomeView::Start() {
    if (_widgets.TextGlowEffect) {
        if (RectTransform* rect = RectTransform::Find(*_widgets.TextGlowEffect)) {
            // The layout's own offsets are kept because OnIncomeChange overwrites the right one;
            // starting from these, repeated changes do not add up.
            _defaultTextGlowOffsetX = rect->OffsetMax().x;
            _defaultTextGlowOffsetXDif = rect->OffsetMin().x;
        }
    }
    _incomeService->OnIncomeChangeHandler.Add(this, &SoftCurrencyIncomeView::OnIncomeChange);
    Write(_incomeService->GetResourceIncome(balance::ResourceIdOf<balance::SoftCurrency>()));
}

void SoftCurrencyIncomeView::OnIncomeChange(balance::AResourceProcessor&,
                                            const balance::ResourceIncomeChangeEventArgs& args) {
    if (args.ResourceId != balance::ResourceIdOf<balance::SoftCurrency>()) return;
    const bool isWork = _cycleManager->CurrentPhase() == crew::ECrewMemberCyclePhase::Work;
    if (_widgets.IconGlowEffect) _widgets.IconGlowEffect->SetActive(isWork);
    if (_widgets.TextGlowEffect) _widgets.TextGlowEffect->SetActive(isWork);
    // The text must be written before PreferredWidth is read below, or the glow would fit the
    // previous figure.
    Write(args.ResourceIncome);
    if (!_widgets.TextGlowEffect || !_widgets.IncomeText) return;
    if (RectTransform* rect = RectTransform::Find(*_widgets.TextGlowEffect)) {
        const float width = _widgets.IncomeText->PreferredWidth();
        // The right edge follows the text one to one. With a width of 90, a maximum of 140 and
        // stored offsets of -10 and 60, it lands at 90 - 140 - 10 + 60 = 0; a width of 100 gives
        // 10.
        rect->SetOffsetMax({width - _widgets.MaxTextGlowWidth + _defaultTextGlowOffsetX + _defaultTextGlowOffsetXDif,
                            rect->OffsetMax().y});
    }
}

void SoftCurrencyIncomeView::Write(double amount) {
    if (!_widgets.IncomeText) return;
    // The suffix is only appended; the amount is not converted here, so it must already be a
    // per-minute figure.
    _widgets.IncomeText->SetText(framework::ModifiedStringFormatter::ToIdleFormat(amount, true, _defaultDigitsNumber,
                                                                                  _defaultThousandNumbers, true) +
                                 "/min");
}

void AsteroidCheats::Declare() {
    auto general = Group("general", "General");
    general.DataGetter("toggle_get_capacity_on_off", "", [this] { return GetViewsOnOffState(); }).Hidden();
    general.Listener("toggle_listen_capacity_on_off", _capacityToggleAction).Hidden();
    // The two names in DependsOn must match the hidden getter and listener declared above.
    general.Toggle("ui_toggle", "Enable Asteroid Capacity Views", [this] { ToggleAsteroidViewsOnOff(); })
        .DependsOn("toggle_get_capacity_on_off", "toggle_listen_capacity_on_off");
}

bool AsteroidCheats::GetViewsOnOffState() const {
    const Ref<IAsteroidsManager> field = _miningManager->AsteroidsManager();
    // Without an asteroids manager the toggle reads as off.
    return field && field->HasToShowAsteroidsCapacity();
}

void AsteroidCheats::ToggleAsteroidViewsOnOff() {
    const Ref<IAsteroidsManager> field = _miningManager->AsteroidsManager();
    if (!field) return;
    field->SetHasToShowAsteroidsCapacity(!field->HasToShowAsteroidsCapacity());
    // Invoked after the new value is set, so a listener that reads the state back gets the new
    // one.
    _capacityToggleAction.Invoke();
}

}  // namespace orbika::mining
