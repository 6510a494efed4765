/*
 * Fills two panels on every opening: one names the module type with its built and allowed counts,
 * the other shows the needed command module level beside a button that runs the caller's action.
 * Both read from the options given to that opening, and closing empties the second panel again.
 */
#include "station/ui/popups/requirements_popup.h"

#include "station/api/requirements_helper.h"
#include "station/ui/builder_texts.h"
#include "ui/windows/window_frames.h"

namespace orbika::station {

void RequirementsBuildPopupWindow::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Builder/requirements_title"));
    const auto modulePanel = ModuleBuildingPanel::AddTo(popup.Body);
    const auto rankPanel = UIRankingRequirementsPanelView::AddTo(popup.Body);
    ui::AddWindow<RequirementsBuildPopupWindow>(root, popup, modulePanel, rankPanel);
}

void RequirementsBuildPopupWindow::OnEnable() {
    BaseWindow::OnEnable();
    const RequirementsBuildPopupWindowOptions& options = *Options();
    const std::string name = RequirementsHelper::ModuleTypeToModuleName(options.ModuleType, _localization.Get());
    _modulePanel->SetData(ToUpper(FirstWord(name)), _localization->GetTranslation(options.PreviewDescription),
                          options.ModuleIndex, options.AmountMaxModules, options.ModulePreview);
    _rankPanel->Show(_localization->GetTranslation("Menus/module_upgrade_requirements_command"),
                     options.RequiredCommandModuleLevel, options.OpenCommandModuleAction);
}

// The panel is hidden after the options part has been disabled, which works because Hide reads no
// options. It also drops the button's listeners, so this opening's action does not stay attached.
void RequirementsBuildPopupWindow::OnDisable() {
    WithOptions::OnDisable();
    _rankPanel->Hide();
}

}  // namespace orbika::station
