// Introducing the HUD piece by piece. None of these actions finishes: another action of the state ends the step.
#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/scene/scene.h"
#include "engine/steps/step_action.h"
#include "engine/steps/step_registry.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/api/markers.h"
#include "ui/kit/buttons/button_extended.h"

namespace orbika::tutorial {
namespace {

// Finds HUD elements by the tag on their markers and switches them on as the tutorial reaches
// them. Main buttons also get a preference written under their tag, while indicators and panels
// are just made visible. The builder button comes in two steps: one shows it with its button
// component off, a later one turns that component on. The steps share no state but the scene and
// the preferences, and one more step removes a marked object altogether.
constexpr const char* kBuilderButton = "UIBuilderButton";

// Works on all markers of the given tags, however many objects share one. A tag that no marker has
// is passed over without a message.
void Reveal(std::initializer_list<std::string_view> tags) {
    for (const std::string_view tag : tags) {
        for (const auto& marker : MarkersTagged(tag)) {
            // Both are needed: the object may be inactive, and its marker may be disabled on its
            // own.
            marker->GetObject().SetActive(true);
            marker->SetEnabled(true);
        }
    }
}

// In later runs the HUD shows a main button by the preference that has its tag for a key.
void AllowButton(std::string_view tag) { CurrentHost().Preferences().SetInt(tag, 1); }

// Shows the button now and also records it for later runs; Reveal alone would do just the first.
void RevealButton(std::string_view tag) {
    Reveal({tag});
    AllowButton(tag);
}

void SetPressable(std::string_view tag, bool isPressable) {
    for (const auto& marker : MarkersTagged(tag)) {
        // Changes the button component and not the object, so a button that cannot be pressed
        // stays visible. Marked objects without a ButtonExtended are skipped.
        if (const auto button = marker->GetObject().GetComponent<ui::ButtonExtended>()) button->SetEnabled(isPressable);
    }
}

}  // namespace

// Shown, but not yet pressable.
class ShowBuildingButtonUiTutorialAction : public StepAction {
    void OnEnter() override {
        RevealButton(kBuilderButton);
        SetPressable(kBuilderButton, false);
    }
};

class EnableBuildingButtonUiTutorialAction : public StepAction {
    void OnEnter() override {
        // Does not make the button visible: it counts on ShowBuildingButtonUiTutorialAction having
        // done that before.
        SetPressable(kBuilderButton, true);
        AllowButton(kBuilderButton);
    }
};

class ShowCrewButtonUiTutorialAction : public StepAction {
    void OnEnter() override { RevealButton("UICrewButton"); }
};

class ShowShopButtonUiTutorialAction : public StepAction {
    void OnEnter() override { RevealButton("UIShopButton"); }
};

// Uses Reveal and not RevealButton, as do the indicator steps below, so no preference is written.
class ShowDateTimeUiTutorialAction : public StepAction {
    void OnEnter() override { Reveal({"UIDateTimeIndicator"}); }
};

// The robot and its add element have separate tags, so both must be named here to appear together.
class ShowBuilderRobotUiTutorialAction : public StepAction {
    void OnEnter() override { Reveal({"UIRobot", "UIRobotAdd"}); }
};

class ShowHardCurrencyUiTutorialAction : public StepAction {
    void OnEnter() override { Reveal({"UIHcIndicator"}); }
};

class ShowSoftCurrencyUiTutorialAction : public StepAction {
    void OnEnter() override { Reveal({"UIScIndicator", "UIScAdd"}); }
};

class ShowResourcesUiTutorialAction : public StepAction {
    void OnEnter() override {
        Reveal({"UIResourcePowerIndicator", "UIResourceOxygenIndicator", "UIResourcesContainer",
                "UIStationResourcesPanel"});
    }
};

class EnableUiElementByTagTutorialAction : public StepAction {
    void Fields(Archive& archive) override { archive("elementTag", _elementTag); }
    // Takes its tag from the step's data. No preference is written, even if the tag is that of a
    // main button.
    void OnEnter() override { Reveal({_elementTag}); }

    std::string _elementTag;
};

// Only the first that has the tag.
class DestroyObjectByMarkerTag : public StepAction {
    void Fields(Archive& archive) override { archive("ObjectTag", _objectTag); }
    void OnEnter() override {
        const auto markers = MarkersTagged(_objectTag);
        // The check for an empty list is needed because front() of an empty list is undefined;
        // with no match the step does nothing.
        if (!markers.empty()) markers.front()->GetObject().Destroy();
    }

    std::string _objectTag;
};

// A new HUD action has to be added to this list, or this function will not register it.
void AddHudActions(StepRegistry& registry) {
    registry.AddActions<ShowBuildingButtonUiTutorialAction, EnableBuildingButtonUiTutorialAction,
                        ShowCrewButtonUiTutorialAction, ShowShopButtonUiTutorialAction, ShowDateTimeUiTutorialAction,
                        ShowBuilderRobotUiTutorialAction, ShowHardCurrencyUiTutorialAction,
                        ShowSoftCurrencyUiTutorialAction, ShowResourcesUiTutorialAction,
                        EnableUiElementByTagTutorialAction, DestroyObjectByMarkerTag>();
}

}  // namespace orbika::tutorial
