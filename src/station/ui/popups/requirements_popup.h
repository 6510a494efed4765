#pragma once

#include "framework/services/localization.h"
#include "station/api/module_type.h"
#include "station/api/requirement_views.h"
#include "ui/windows/window.h"

namespace orbika::station {

struct RequirementsBuildPopupWindowOptions : ui::WindowOptions {
    // How many of the type are built.
    int ModuleIndex = 0;
    // A term.
    std::string PreviewDescription;
    EModuleType ModuleType = EModuleType::None;
    int AmountMaxModules = 0;
    int RequiredCommandModuleLevel = 0;
    Sprite ModulePreview;
    Callback<> OpenCommandModuleAction;
};

// Names the rank that makes room for another module of a type.
class RequirementsBuildPopupWindow : public ui::BaseAnimatedOptionsWindow<RequirementsBuildPopupWindowOptions> {
public:
    RequirementsBuildPopupWindow(Ref<ModuleBuildingPanel> modulePanel, Ref<UIRankingRequirementsPanelView> rankPanel)
        : _modulePanel(std::move(modulePanel)), _rankPanel(std::move(rankPanel)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;

    Inject<framework::ILocalization> _localization{this};
    Ref<ModuleBuildingPanel> _modulePanel;
    Ref<UIRankingRequirementsPanelView> _rankPanel;
};

}  // namespace orbika::station
