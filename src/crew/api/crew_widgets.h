#pragma once

#include "crew/api/crew_display.h"
#include "engine/canvas/ui_builder.h"
#include "engine/injection/view.h"
#include "engine/text/text.h"
#include "engine/tweens/tween.h"

// The crew's widgets that other features' windows show too.
namespace orbika::crew {

// A member's portrait in the frame of its rarity.
class CrewMemberIconView : public View {
public:
    struct Widgets {
        Ref<Image> Icon;
        Ref<Image> Background;
        Ref<Image> Mask;
        Ref<Image> Frame;
        Ref<Image> AdditionalBackground;
        Ref<SceneObject> UpgradeAvailable;
        Ref<SceneObject> CommonCardBackground;
        Ref<SceneObject> LegendaryCardBackground;
    };

    explicit CrewMemberIconView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // The portrait and all of the rarity's look, in colour.
    void ShowMember(const CrewMember& member);
    void ShowRarity(RarityType rarity);

    // Layer by layer. The first three also bring that layer's colour back.
    void SetIcon(Sprite sprite);
    void SetBackgroundSprite(Sprite sprite);
    void SetBackgroundSpriteCurrentState(Sprite sprite) { SetBackgroundSprite(std::move(sprite)); }
    void ChangeMainBackground(bool crewIsLegendary);
    void SetAdditionalBackground(Sprite sprite);
    void SetAvatarMask(Sprite sprite);
    void SetFrame(Color color, Sprite sprite);
    void SetFrameCurrentState(Sprite sprite) { SetFrame(Color::White(), std::move(sprite)); }
    void SetUpgradeIconState(bool state);

    // Grey, and back to colour.
    void SetDeceasedState();
    void ResetMaterials();

    const Widgets& GetWidgets() const { return _widgets; }

private:
    Widgets _widgets;
};

// Size it square. It lets pointers through.
UiNode<CrewMemberIconView> Portrait(Ui parent);

// A bar whose fill glides to each new value. It starts empty.
class TwoFactoredProgressBarView : public Component {
public:
    explicit TwoFactoredProgressBarView(Ref<Image> currentValueSlider);

    void Redraw(float currentValue, float maxValue, float delay, float duration, Callback<> onComplete = {});

    float CurrentValue() const { return _fill->FillAmount(); }
    Color SliderColor() const { return _fill->GetColor(); }
    void SetSliderColor(Color color) { _fill->SetColor(color); }

private:
    Ref<Image> _fill;
    Tween _sliderAnimation;
};

// The kit's bar, which takes a `kit::BarLabel` as well.
UiNode<TwoFactoredProgressBarView> GlidingBar(Ui parent, Color color, float height);

// Counts the crew at work against the beds. Its mediator keeps it up to date.
class CrewStatsView : public View {
public:
    explicit CrewStatsView(Ref<Text> crewStatsText) : _crewStatsText(std::move(crewStatsText)) {}

    void SetCrewStats(int hiredCrewCount, int availableCrewCount);

private:
    Ref<Text> _crewStatsText;
};

class BedsAssignmentManager;
class CrewService;
class CrewStation;

// Keeps a `CrewStatsView` up to date with the beds and the crew at work.
class CrewStatsMediator : public View {
public:
    explicit CrewStatsMediator(Ref<CrewStatsView> view) : _view(std::move(view)) {}

private:
    void Start() override;
    void OnDestroy() override;
    void Refresh();

    Inject<CrewStation> _station{this};
    Inject<BedsAssignmentManager> _beds{this};
    Inject<CrewService> _crewService{this};
    Ref<CrewStatsView> _view;
};

// A chip with a bed on it, with its mediator.
UiNode<CrewStatsView> CrewStats(Ui parent);

}  // namespace orbika::crew
