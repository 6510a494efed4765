#pragma once

#include "engine/injection/view.h"
#include "ui/api/window_signals.h"
#include "ui/hud/hud_widgets.h"

namespace orbika::ui {
class IWindowsModel;
}

namespace orbika::critical_events {
struct CritEventFireStartSignal;
struct CritEventCloseResultSignal;
}  // namespace orbika::critical_events

namespace orbika::missions {

class AMissionStrategy;
class MissionsService;
struct CompleteMissionSignal;
struct ClaimedRewardMissionSignal;

// The HUD's missions button: it follows the focused mission, counts the missions to claim and opens the list.
class MissionsHudButtonView : public View {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Button;
        Ref<Text> Badge;
        Ref<SceneObject> BadgeRoot;
        Ref<Text> Caption;
        Ref<Slider> Bar;
    };
    explicit MissionsHudButtonView(Widgets widgets) : _widgets(widgets) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    void Open();
    void Refresh();
    void Follow(AMissionStrategy* mission);
    void OnCompleted(AMissionStrategy* mission);
    void SetShown(bool isShown);

    Widgets _widgets;
    AMissionStrategy* _followed = nullptr;
    Inject<MissionsService> _missions{this};
    Inject<CompleteMissionSignal> _completed{this};
    Inject<ClaimedRewardMissionSignal> _claimed{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    InjectOptional<ui::IWindowsModel> _windows{this};
    InjectOptional<critical_events::CritEventFireStartSignal> _fireStarted{this};
    InjectOptional<critical_events::CritEventCloseResultSignal> _fireResultClosed{this};
};

void AddHudButton(const ui::HudButton& button);

}  // namespace orbika::missions
