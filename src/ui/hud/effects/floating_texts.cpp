/*
 * Shows amounts as short-lived texts. The collect and payout views borrow texts from a queue,
 * which a text leaves on launch and rejoins when its tween completes; one kind of queue grows on
 * demand, the other is filled once and a payout goes short when it runs out. The capacity view
 * instead fades one fixed block in and out. World points become screen pixels before a text is
 * placed.
 */
#include "ui/hud/effects/floating_texts.h"

#include <cmath>
#include <string>

#include "camera/api/camera_controller.h"
#include "engine/data/numbers.h"
#include "engine/drawing/camera.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "resources/api/station_resources.h"
#include "ui/hud/effects/counter_feedback.h"
#include "ui/kit/labels.h"

namespace orbika::ui {
namespace {

// What a collect text writes of an amount: truncated, then as the bars write a stock, shortened from a million on,
// where past an int it read "+2147483647" and a larger payout was written in every digit and ran off the screen.
std::string CollectFigure(double amount) { return resources::StockFigure(static_cast<float>(std::trunc(amount))); }

}  // namespace

Template UIEffectsModuleIncomeText::InColor(Color color) {
    return {"IncomeText", [color](SceneObject& root) {
                constexpr Vec2 kSize{420, 64};
                // The words stand below the point that they rise from, the knob that was tapped, so that their whole
                // rise, which ends over the knob, stays clear of the panels along the top when the knob stands just
                // under them.
                constexpr float kBelowThePoint = 40;
                // The root is what gets moved and the label hangs 40 below it, so callers can
                // place the root right on the tapped point. It starts hidden, and whoever plays it
                // switches it on.
                const Ui text = Ui(root).At(Anchor::kCenter).Size(kSize.x, kSize.y).Hidden();
                const auto words = kit::Label(text, {}, theme::Outlined(theme::kNumber), color)
                                       .At(Anchor::kCenter, 0, -kBelowThePoint)
                                       .Size(kSize.x, kSize.y);
                text.Add<UIEffectsModuleIncomeText>(words);
            }};
}

void UIEffectsModuleIncomeText::SetAmountText(double amount) {
    SetText(framework::ModifiedStringFormatter::ToIdleFormat(amount));
}

void UIEffectsResourceCollectTextAnimation::Start() {
    _collectSignal->AddListener(this, &UIEffectsResourceCollectTextAnimation::OnCollected);
}

void UIEffectsResourceCollectTextAnimation::OnCollected(const CurrencyCollectedArgs& args) {
    if (!args.ShowIncomeText || args.ResourceId != _resourceId || !_resourceStorage) return;
    resources::AStationResource* resource = _resourceStorage->GetStationResource(_resourceId);
    if (!resource || resource->LastIncomeAmount.empty()) return;

    // Each collection that gets this far takes one entry from the front, so amounts are shown in
    // the order they were queued.
    const double amount = resource->LastIncomeAmount.front();
    resource->LastIncomeAmount.pop_front();
    // The plus depends on the truncated amount: 12.9 gets one, while 0.7 becomes 0 and goes
    // without.
    PlayText(args.From, args.IsScreenPoint, (std::trunc(amount) >= 1 ? "+" : "") + CollectFigure(amount));
}

Ref<UIEffectsModuleIncomeText> UIEffectsResourceCollectTextAnimation::TakeText() {
    constexpr float kScaleCoef = 1.5f;
    // Grows by one when no text is free. The scale is set once here, as returned texts keep it.
    if (_textInstances.empty()) {
        _textInstances.emplace_back(Instantiate<UIEffectsModuleIncomeText>(_textPrefab, &GetObject()));
        _textInstances.back()->GetObject().SetLocalScale(kScaleCoef);
    }
    const Ref<UIEffectsModuleIncomeText> text = _textInstances.front();
    _textInstances.pop_front();
    return text;
}

void UIEffectsResourceCollectTextAnimation::PlayText(Vec3 position, bool isScreenPoint, std::string_view text) {
    constexpr Vec2 kTextOffset{0, 50};
    constexpr float kDuration = 1.5f;
    constexpr float kDelay = 0.5f;

    const Ref<UIEffectsModuleIncomeText> element = TakeText();
    element->SetText(text);
    if (!isScreenPoint) position = _cameraController->Camera()->WorldToScreenPoint(position);
    element->GetObject().SetPosition({position.x, position.y, 0});

    // Read after the position is set, since it is the anchored form of that point and the rise is
    // measured from it.
    const Vec2 start = RectTransform::Of(element->GetObject()).AnchoredPosition();
    const auto rise = [element, start, kTextOffset](float progress) {
        // Switched on in here, not before the tween, so that the text stays hidden through the
        // half-second delay.
        element->SetActive(true);
        RectTransform::Of(element->GetObject()).SetAnchoredPosition(Lerp(start, start + kTextOffset, progress));
        // The square root keeps the text strong for longer: at 0.25, Swell gives 0.5 and alpha is
        // about 0.71. As the ease is steep at first, half-way and full alpha come about 0.24 s
        // into the 1.5, and the rest is a slow fade.
        element->SetAlpha(std::sqrt(Swell(progress)));
    };
    const auto release = [this, element] {
        element->SetActive(false);
        _textInstances.push_back(element);
    };
    Tweens::Value(0.0f, 1, kDuration, this, rise).SetDelay(kDelay).SetEase(Ease::OutQuart).OnComplete(this, release);
}

void UIEffectsModuleIncomeCollectTextAnimation::Start() {
    // Replaces the base's Start without calling it, so this listens to payouts and not to
    // collections, and the empty resource id is not consulted.
    _withdrawSignal->AddListener(
        this, [this](const IncomeCollectedArgs& args) { PlayText(args.From, false, "+" + CollectFigure(args.Value)); });
}

void UIEffectsModuleIncomeView::OnCreate() {
    constexpr int kParticlesCount = 20;
    SceneObject& container = Ui(GetObject()).Child("IncomeParticleContainer").GetObject();
    for (int i = 0; i < kParticlesCount; ++i)
        Release(Instantiate<UIEffectsModuleIncomeText>(_particlePrefab, &container));
}

void UIEffectsModuleIncomeView::OnDisable() {
    if (_withdrawSignal) _withdrawSignal->RemoveListeners(this);
}

void UIEffectsModuleIncomeView::OnWithdrawn(const IncomeCollectedArgs& args) {
    constexpr int kParticlesAmount = 5;
    constexpr float kUpOffset = 5;
    constexpr float kDuration = 1;
    constexpr float kDelay = 0.5f;

    const Vec2 screen = Camera::Main()->WorldToScreenPoint(args.From);
    // 20 texts at 5 a payout serve four payouts at once; a text is busy for 1.5 s, delay included.
    for (int i = 0; i < kParticlesAmount && !_particleQueue.empty(); ++i) {
        const Ref<UIEffectsModuleIncomeText> text = _particleQueue.front();
        _particleQueue.pop_front();
        text->SetAmountText(args.Value);
        text->SetActive(true);
        text->GetObject().SetPosition(Vec3(screen, 0));
        Tweens::MoveY(text->GetObject(), screen.y + kUpOffset, kDuration)
            .SetDelay(kDelay)
            .SetEase(Ease::InBack)
            .OnComplete(this, [this, text] { Release(text); });
    }
}

void UIEffectsModuleIncomeView::Release(const Ref<UIEffectsModuleIncomeText>& text) {
    text->SetActive(false);
    _particleQueue.push_back(text);
}

void UIEffectsIncreaseStorageAnimation::Start() {
    for (const Ref<Graphic>& graphic : Fading()) graphic->SetAlpha(0);
    if (auto* resource = _resourceStorage ? _resourceStorage->GetStationResource(_resourceId) : nullptr) {
        resource->OnMaxAmountChanged.Add(this, &UIEffectsIncreaseStorageAnimation::OnCapacityChanged);
    }
}

void UIEffectsIncreaseStorageAnimation::OnCapacityChanged(float amount) {
    constexpr float kDuration = 3;
    constexpr float kFade = 0.2f * kDuration;

    // The word is of room gained, in a gain's glow: a level of less room under a published config shows none, where it
    // read "+-5" and glowed as a gain. The bar shows the smaller room.
    if (amount < 0) return;
    if (_widgets.AmountText) _widgets.AmountText->SetText("+" + resources::StockFigure(amount));
    // An earlier showing is dropped first, for its completion would hide the block in the middle
    // of this one.
    _sequence.Kill();
    ShowBlock(true);
    _sequence = Tweens::Sequence(this).AppendInterval(kDuration).OnComplete(this, [this] { ShowBlock(false); });
    for (const Ref<Graphic>& graphic : Fading()) {
        // Fades in from 0 to 0.6 s, holds, then fades out from 2.4 to 3 s, so the fade ends just
        // as the block is hidden.
        _sequence.Insert(0, Tweens::Fade(graphic, 1, kFade)).Insert(kDuration - kFade, Tweens::Fade(graphic, 0, kFade));
    }
}

void UIEffectsIncreaseStorageAnimation::ShowBlock(bool isShown) {
    if (_widgets.IncomeBlock) _widgets.IncomeBlock->SetActive(isShown);
}

std::vector<Ref<Graphic>> UIEffectsIncreaseStorageAnimation::Fading() const {
    // Empty widgets are removed, so callers can use the rest unchecked.
    std::vector<Ref<Graphic>> graphics{_widgets.AmountText, _widgets.OuterGlowImage};
    std::erase(graphics, nullptr);
    return graphics;
}

}  // namespace orbika::ui
