/*
 * Makes and fills the side of a card that lists what a module takes. `AddTo` builds the panel
 * hidden, with a line for each demand, and keeps the value texts. `Show` turns it on and rewrites
 * those texts from its arguments, so one panel can be shown repeatedly with new figures.
 */
#include "station/ui/catalogue/condition_panel.h"

#include "framework/format/string_formatter.h"
#include "station/ui/builder_texts.h"
#include "ui/kit/kit.h"

namespace orbika::station {

UiNode<UIStationModuleConditionPanel> UIStationModuleConditionPanel::AddTo(Ui card) {
    const Ui panel = kit::Card(card).Named("Conditions").Column(theme::kGapSmall).Pad({28, 112, 28, 20}).Hidden();
    const auto line = [&](const char* icon, const char* name) { return kit::StatRow(panel, icon, kit::Term(name)); };
    Widgets widgets;

    const kit::Figure rank = line("UI/Icons/ui_icn_command", "Builder/condition_rank");
    rank.Value->SetFontSize(theme::kCaption.Size);
    widgets.PrimaryRequirementsText = rank.Value;
    // A second picture on the rank line, which `Show` sets to the rank itself.
    widgets.PrimaryRequirementIcon = kit::Icon(rank.Root);
    widgets.TimeText = line("UI/Icons/ui_icn_clock", "Builder/condition_time").Value;
    widgets.ShapeText = line("UI/Icons/ui_icn_module", "Builder/condition_size").Value;
    widgets.WorkerText = line("UI/Icons/ui_icn_robot", "Builder/condition_workers").Value;
    widgets.ConsumptionText = line("UI/Icons/ui_icn_power", "Builder/condition_power").Value;
    widgets.BackButton = kit::IconButton(panel, kit::art::kBack, kit::ButtonColor::Blue, 68)
                             .Named("Back")
                             .At(Anchor::kTopRight, -26, -26);

    // The component sits on the panel itself, so `Hide` switches off the whole back and leaves the
    // card's front alone.
    return panel.Add<UIStationModuleConditionPanel>(widgets);
}

void UIStationModuleConditionPanel::Start() {
    // Subscribed here and not in `Show`, which may run many times.
    _widgets.BackButton->OnClick.Add(this, &UIStationModuleConditionPanel::Hide);
}

void UIStationModuleConditionPanel::Show(const StationModuleConditionPanelArgs& args) {
    GetObject().SetActive(true);

    const int level = CurrentCommandModuleLevel();
    const int required = args.RequiredCommandModuleLevel;
    _widgets.PrimaryRequirementsText->SetText(_localization->GetLocale("Menus/module_main_level_number", ""));
    // At level 4, a required level of 0 shows rank 4 and one of 6 shows rank 6.
    ShowRank(*_widgets.PrimaryRequirementIcon, required < 1 ? level : required);

    const std::string minute = _localization->GetTranslation("Menus/welcome_time_minutes");
    _widgets.TimeText->SetText(
        framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, static_cast<float>(args.TimeToBuild)));
    // The cells are counted as a single strip: 3 cells give "3x1".
    _widgets.ShapeText->SetText(Format("{0}x1", args.ShapeSize));
    _widgets.WorkerText->SetText(_localization->GetLocale("Menus/num_worker", args.NumberOfWorkersRequired));
    // The sign is turned to show a drain: a use of 5 is formatted as -5.
    _widgets.ConsumptionText->SetText(framework::ModifiedStringFormatter::ToWholeFigure(-args.ConsumablePowerAmount) +
                                      "/" + minute);

    // A locked type's texts keep the colours they were built with.
    if (args.IsLocked) return;
    const auto colorIf = [](bool isLacking) { return isLacking ? theme::kTextBad : theme::kText; };
    // Either case sets a colour, so a warning from an earlier showing is cleared. Level 4 against
    // a required 5 is marked as lacking, and so are 0 free robots against 1.
    _widgets.PrimaryRequirementsText->SetColor(colorIf(level < required));
    _widgets.WorkerText->SetColor(colorIf(args.NumberOfWorkersAvailable < args.NumberOfWorkersRequired));
}

}  // namespace orbika::station
