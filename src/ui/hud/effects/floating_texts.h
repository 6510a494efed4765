#pragma once

#include <deque>

#include "engine/canvas/image.h"
#include "engine/injection/view.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "engine/tweens/tween.h"
#include "ui/api/collect_effects.h"

namespace orbika::camera {
class ICameraController;
}
namespace orbika::resources {
class IStationResourceStorage;
}

// The numbers that float up where something was collected, and beside a gauge whose capacity changed.
namespace orbika::ui {

// One floating number.
class UIEffectsModuleIncomeText : public Component {
public:
    // An outlined one in this colour.
    static Template InColor(Color color);

    explicit UIEffectsModuleIncomeText(Ref<Text> amountText) : _amountText(std::move(amountText)) {}

    void SetAmountText(double amount);
    void SetText(std::string_view text) { _amountText->SetText(text); }
    void SetAlpha(float alpha) { _amountText->SetAlpha(alpha); }
    void SetActive(bool state) { GetObject().SetActive(state); }

private:
    Ref<Text> _amountText;
};

// Lets "+N" rise and fade where one station resource was collected.
class UIEffectsResourceCollectTextAnimation : public View {
public:
    UIEffectsResourceCollectTextAnimation(std::string resourceId, Template textPrefab)
        : _resourceId(std::move(resourceId)), _textPrefab(std::move(textPrefab)) {}

protected:
    void Start() override;
    void PlayText(Vec3 position, bool isScreenPoint, std::string_view text);

private:
    void OnCollected(const CurrencyCollectedArgs& args);
    Ref<UIEffectsModuleIncomeText> TakeText();

    InjectOptional<resources::IStationResourceStorage> _resourceStorage{this};
    Inject<CurrencyCollectSignal> _collectSignal{this};
    Inject<camera::ICameraController> _cameraController{this};
    std::string _resourceId;
    Template _textPrefab;
    std::deque<Ref<UIEffectsModuleIncomeText>> _textInstances;
};

// The same for what a mining module pays out.
class UIEffectsModuleIncomeCollectTextAnimation : public UIEffectsResourceCollectTextAnimation {
public:
    explicit UIEffectsModuleIncomeCollectTextAnimation(Template textPrefab)
        : UIEffectsResourceCollectTextAnimation({}, std::move(textPrefab)) {}

private:
    void Start() override;

    Inject<WithdrawModuleIncomeSignal> _withdrawSignal{this};
};

// The other way to show a payout: a stack of five numbers, all in one place, from a fixed pool.
class UIEffectsModuleIncomeView : public View {
public:
    explicit UIEffectsModuleIncomeView(Template particlePrefab) : _particlePrefab(std::move(particlePrefab)) {}

private:
    void OnCreate() override;
    void OnEnable() override { _withdrawSignal->AddListener(this, &UIEffectsModuleIncomeView::OnWithdrawn); }
    void OnDisable() override;
    void OnWithdrawn(const IncomeCollectedArgs& args);
    void Release(const Ref<UIEffectsModuleIncomeText>& text);

    Inject<WithdrawModuleIncomeSignal> _withdrawSignal{this};
    Template _particlePrefab;
    std::deque<Ref<UIEffectsModuleIncomeText>> _particleQueue;
};

// Shows "+N" and a glow for a while whenever one station resource's capacity changes.
class UIEffectsIncreaseStorageAnimation : public View {
public:
    // Each is optional.
    struct Widgets {
        Ref<SceneObject> IncomeBlock;
        Ref<Text> AmountText;
        Ref<Image> OuterGlowImage;
    };
    UIEffectsIncreaseStorageAnimation(std::string resourceId, Widgets widgets)
        : _resourceId(std::move(resourceId)), _widgets(std::move(widgets)) {}

private:
    void Start() override;
    void OnCapacityChanged(float amount);
    void ShowBlock(bool isShown);
    std::vector<Ref<Graphic>> Fading() const;

    InjectOptional<resources::IStationResourceStorage> _resourceStorage{this};
    std::string _resourceId;
    Widgets _widgets;
    Tween _sequence;
};

}  // namespace orbika::ui
