#pragma once

#include "station/api/module_register.h"
#include "station/ui/popups/progression_item.h"
#include "ui/windows/window.h"

namespace orbika {
class ScrollView;
}

namespace orbika::station {

struct StationProgressionInfoPopUpWindowOptions : ui::WindowOptions {
    std::vector<StationPerLevelConfig> StationConfig;
    std::vector<ModuleConfigPtr> ModuleConfigs;
    Ref<IModuleRegister> ModuleRegister;
    Ref<framework::ILocalization> Localization;
    int ActualLevel = 1;
    Callback<> CloseAction;
};

// Lists the station's ranks: what is built of what the reached ones allow, and what each later one adds.
class StationProgressionInfoPopUpWindow
    : public ui::BaseAnimatedOptionsWindow<StationProgressionInfoPopUpWindowOptions> {
public:
    struct Widgets {
        Ref<ScrollView> Scroll;
        Ref<Text> LabelText;
        Ref<Image> ModuleLevelImage;
    };

    explicit StationProgressionInfoPopUpWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitView();
    void BuildView(const std::vector<StationPerLevelConfig>& configs, int currentLevel);
    void ClearView();
    // It waits off the screen until its list is laid out.
    void SetHide(bool isHidden);
    Routine SnapViewTo(int targetLevel);

    Widgets _widgets;
    std::vector<Ref<UIProgressionInfoItem>> _viewCollection;

    // Taken at the first opening
    Ref<IModuleRegister> _moduleRegister;
    OrderedMap<EModuleType, std::string> _moduleConfigsIconStrings;
};

}  // namespace orbika::station
