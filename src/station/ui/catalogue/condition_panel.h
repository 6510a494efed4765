#pragma once

#include "engine/canvas/ui_builder.h"
#include "engine/injection/view.h"
#include "framework/services/localization.h"

namespace orbika {
class Button;
class Text;
}  // namespace orbika

namespace orbika::station {

struct StationModuleConditionPanelArgs {
    // A locked type's demands are not judged.
    bool IsLocked = false;
    double TimeToBuild = 0;
    // Below 1, the current level is shown.
    int RequiredCommandModuleLevel = 0;
    int ShapeSize = 0;
    int NumberOfWorkersAvailable = 0;
    int NumberOfWorkersRequired = 1;
    // A minute's, shown whole.
    double ConsumablePowerAmount = 0;
};

// The back of a catalogue card: the rank, time, room, robots and power that a module takes.
class UIStationModuleConditionPanel : public View {
public:
    struct Widgets {
        Ref<Button> BackButton;
        Ref<Text> PrimaryRequirementsText;
        Ref<Image> PrimaryRequirementIcon;
        Ref<Text> TimeText;
        Ref<Text> ShapeText;
        Ref<Text> WorkerText;
        Ref<Text> ConsumptionText;
    };

    explicit UIStationModuleConditionPanel(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<UIStationModuleConditionPanel> AddTo(Ui card);

    void Show(const StationModuleConditionPanelArgs& args);
    void Hide() { GetObject().SetActive(false); }

private:
    void Start() override;

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
};

}  // namespace orbika::station
