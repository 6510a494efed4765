/*
 * Shows a candidate with the module they leave and the one they enter, and makes the swap on
 * confirmation. Build lays out the widgets; OnEnable fills them from the options and subscribes to
 * the candidate's needs, whose changes redraw the button, the portrait and the figures until
 * OnDisable unsubscribes. Confirm reads the seat anew, swaps through CrewService, and then takes
 * one of two ways out, depending on whether the candidate had a module before. Both ways end in
 * two analytics events.
 */
#include "camera/api/camera_controller.h"
#include "camera/api/camera_signals.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/productivity.h"
#include "crew/ui/assign/assign_windows.h"
#include "engine/data/format.h"
#include "sdk/api/crew_analytics.h"
#include "sdk/api/menu_analytics.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {

void RelocateConfirmationPopup::Build(Ui root) {
    Widgets widgets;
    // Has to come first: it fills widgets.Card, whose Actions object is the parent of what
    // follows.
    const kit::Frame popup = CrewBioPopup::BuildCard(root, widgets.Card);
    const Ui actions(*widgets.Card.Actions);
    const Ui move =
        kit::Panel(actions).Named("Move").Row(theme::kGapSmall, Anchor::kCenter).Pad(theme::kGap, theme::kGapSmall);
    // The icons and labels of the move start empty, because the two modules are known only when
    // the popup opens.
    widgets.FromImage = kit::Icon(move, {}, 64);
    widgets.FromText = kit::Label(move, {}, theme::OneLine(34));
    kit::Icon(move, "UI/Icons/ui_icn_arrow_right", 52);
    widgets.ToImage = kit::Icon(move, {}, 64);
    widgets.ToText = kit::Label(move, {}, theme::OneLine(34));
    widgets.RelocationInfo = kit::Caption(actions);
    widgets.Productivity = ProductivityLine(actions, true);
    const auto button = kit::Button(actions, kit::Term("Menus/module_crew_button_replace")).Named("Confirm");
    widgets.Button = button.Add<SimpleButton>(button);
    // The line added above shows figures for both modules, so the card's own productivity line is
    // switched off.
    widgets.Card.Productivity->GetObject().SetActive(false);
    ui::AddWindow<RelocateConfirmationPopup>(root, popup, widgets);
}

void RelocateConfirmationPopup::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    _widgets.Button->SetListener(Callback<>(this, &RelocateConfirmationPopup::Confirm));
}

void RelocateConfirmationPopup::OnEnable() {
    BaseWindow::OnEnable();
    _opened = Options();
    // The popup object serves again for later openings. Without this reset, one swap would make
    // Confirm return at its first check from then on.
    _hasReplaced = false;
    const CrewMemberPtr& member = _opened->ReplacementCrew;
    const CrewModulePtr& target = _opened->TargetModule;
    // The tab to return to follows the kind of seat: Shuttles when SpecialCrewMember is set, Crew
    // otherwise.
    _moduleArgs = {.ModuleType = ModuleDataFactory::GetData(target->Id).moduleType,
                   .ModuleIndex = target->Index,
                   .WindowTabType = _opened->SpecialCrewMember ? ui::ETabType::Shuttles : ui::ETabType::Crew};
    const CrewBioPopup::Widgets& card = _widgets.Card;
    card.Name->SetText(ToUpper(member->Name));
    card.Progression->Draw(*member, *_progression, false);
    card.Job->SetText(_localization->GetTranslation(CrewMemberExtender::GetJobTitle(*member)));
    card.SmallJobIcon->SetSprite(JobSpriteCollection::GetJobSprite(member->Occupation));
    card.BigJobIcon->SetSprite(JobSpriteCollection::GetJobSprite(member->Occupation));
    card.Selector->SelectProductivityValue(*member, *_progression);
    const RarityData rarity = RarityCollection::GetRarityData(member->Rarity);
    card.Rarity->SetText(_localization->GetTranslation(rarity.nameLocKey));
    card.Rarity->SetColor(rarity.color);
    card.Icon->ShowMember(*member);
    card.Bio->SetText(_localization->GetTranslation(member->Bio));
    card.Pager->Initialize(0);
    UpdateNeeds();

    // Where the candidate works now, read from the assignments, since the options name only the
    // module to move to.
    const auto [fromId, fromIndex] = _assignments->GetCrewMemberAssignmentData(member);
    _widgets.FromImage->SetSprite(ModuleDataFactory::GetData(fromId).sprite);
    _widgets.FromText->SetText(ModuleTitle(*_localization, fromId, fromIndex, false));
    _widgets.ToImage->SetSprite(ModuleDataFactory::GetData(target->Id).sprite);
    _widgets.ToText->SetText(ModuleTitle(*_localization, target->Id, target->Index, false));
    // The values go in the order name, module left, module entered; exchanging the last two would
    // describe the move backwards.
    _widgets.RelocationInfo->SetText(_localization->GetLocale(
        "Menus/crew_relocate_warning", member->Name, ModuleTitle(*_localization, fromId, fromIndex, true),
        ModuleTitle(*_localization, target->Id, target->Index, true)));
    // Subscribed under this popup as owner, which is what lets OnDisable drop the handlers with
    // RemoveAll(this). The lambda captures the popup, so a handler left behind would go on
    // redrawing a closed one.
    for (Parameter* need : member->Needs()) {
        need->OnCurrentValueChanged.Add(this, [this] {
            UpdateNeeds();
            UpdateFigures();
        });
    }
    _analytics->OnNavigationEvent("RelocateConfirmationPopup:OPEN");
    // Removed before it is added, so a handler left over from an earlier opening is not doubled
    // and the module is not selected twice.
    CompleteHideEvent.Remove(this, &RelocateConfirmationPopup::ReturnToModule);
    CompleteHideEvent.Add(this, &RelocateConfirmationPopup::ReturnToModule);
    UpdateFigures();
}

void RelocateConfirmationPopup::OnDisable() {
    // Goes through the same member that OnEnable subscribed to, which _opened still holds.
    for (Parameter* need : _opened->ReplacementCrew->Needs()) need->OnCurrentValueChanged.RemoveAll(this);
    _analytics->OnNavigationEvent("RelocateConfirmationPopup:CLOSE");
    WithOptions::OnDisable();
}

void RelocateConfirmationPopup::UpdateNeeds() {
    const CrewMember& member = *_opened->ReplacementCrew;
    const CrewBioPopup::Widgets& card = _widgets.Card;
    // This changes only the button's state; Confirm checks for itself that the member is alive.
    if (member.IsAlive())
        _widgets.Button->SetDefaultState();
    else
        _widgets.Button->SetInactiveState();
    // Set before the deceased state below, so that for a dead member the deceased look is applied
    // last.
    card.Parameters->SetParameters(member);
    card.Parameters->SetMorale(member);
    if (member.IsAlive()) {
        // The same icon may have shown a dead member earlier, so a living one needs the materials
        // put back.
        card.Icon->ResetMaterials();
    } else {
        card.Icon->SetDeceasedState();
        card.Parameters->SetDeceasedState();
    }
}

void RelocateConfirmationPopup::UpdateFigures() {
    const CrewMember& member = *_opened->ReplacementCrew;
    const CrewModulePtr& target = _opened->TargetModule;
    const CrewModulePtr current = _assignments->GetCrewMemberAssignmentModule(_opened->ReplacementCrew);
    // The job depends on the seat and not on the member's occupation alone, so the figure is what
    // the member would bring to that seat.
    const ECrewMemberOccupation targetJob = SeatJob(target->Id, _opened->SpecialCrewMember);
    // The service's figure is divided by a hundred for the view: 200 is passed on as 2.
    _widgets.Productivity->SetProductivityData(
        _productivity->GetCrewMemberTotalProductivity(member, targetJob, true) / 100, FigureModuleId(target->Id));
    if (current) {
        const ECrewMemberOccupation currentJob = SeatJob(current->Id, _opened->SpecialCrewMember);
        _widgets.Productivity->SetSecondaryProductivityData(
            _productivity->GetCrewMemberTotalProductivity(member, currentJob, true) / 100, FigureModuleId(current->Id));
    } else {
        // Without a present module the second figure is cleared, or the one from the previous
        // refresh would stay.
        _widgets.Productivity->SetSecondaryProductivityData(0, "");
    }
    _widgets.Productivity->SetMoraleProductivityBonus(_productivity->GetMoraleProductivity(member, targetJob) / 100,
                                                      CrewMemberExtender::GetMorale(member));
}

void RelocateConfirmationPopup::Confirm() {
    // The popup can still take a tap while its hide animation plays; the flag keeps that tap from
    // swapping again.
    if (!IsActiveAndEnabled() || _hasReplaced) return;
    // Copies of the pointers and not references, so both members stay held through the swap, the
    // closing and the analytics.
    const CrewMemberPtr candidate = _opened->ReplacementCrew;
    const CrewMemberPtr replaced = _opened->CrewToReplace;
    if (!candidate->IsAlive()) return;
    // The seat is read again; a member who has left it leaves nothing to replace.
    const CrewModulePtr seat = _assignments->GetCrewMemberAssignmentModule(replaced);
    if (!seat) {
        // Nothing was swapped and _hasReplaced is still false, so this close does not lead to the
        // module.
        Hide();
        return;
    }
    // The analytics below read TargetModule, so they report the seat as it is now and not as it
    // was on opening.
    _opened->TargetModule = seat;
    // Replace is not given the shuttle index, so the member has to carry it before the call.
    candidate->ShuttleIndex = _opened->ShuttleIndex;
    // Read before Replace, because afterwards the candidate's module would be the new seat and the
    // test below could no longer tell where they came from.
    const CrewModulePtr from = _assignments->GetCrewMemberAssignmentModule(candidate);
    _crewService->Replace(replaced, candidate, _opened->SpecialCrewMember);
    // Set before Hide, since ReturnToModule looks at it when the hiding completes.
    _hasReplaced = true;
    if (from) {
        Hide();
    } else {
        // A candidate who had no module is shown at the spawn position instead. The handler is
        // removed so that closing the popup does not select the module and undo that view.
        CompleteHideEvent.Remove(this, &RelocateConfirmationPopup::ReturnToModule);
        if (_focusCamera) _focusCamera->Dispatch(_crewService->SpawnPosition, {});
        if (_zoomCamera) _zoomCamera->Dispatch(10.0f, {});
        if (_camera) _camera->EnableCamera(true);
        // The first layer is the one this popup is registered on, the second that of the list
        // windows, so both go.
        _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
        _closeWindow->Dispatch(ui::WindowLayers::Popup);
    }
    const CrewModulePtr& target = _opened->TargetModule;
    // Index counts from zero and the report from one: index 2 is sent as the module's id followed
    // by " - 3".
    _crewAnalytics->OnCrewAssigned(candidate->Id, EnumName(candidate->Occupation), EnumName(candidate->Rarity),
                                   _opened->SpecialCrewMember, target->Id,
                                   Format("{0} - {1}", target->Id, target->Index + 1), ModuleLevelOf(target));
    // Sent in addition to the event above, with the member who lost the seat first and the one who
    // took it second. Both morale values are read after the swap.
    _crewAnalytics->OnCrewReplace(replaced->Id, EnumName(replaced->Occupation), EnumName(replaced->Rarity),
                                  CrewMemberExtender::GetMorale(*replaced), candidate->Id,
                                  EnumName(candidate->Occupation), EnumName(candidate->Rarity),
                                  CrewMemberExtender::GetMorale(*candidate), ModuleLevelOf(target),
                                  target->ModuleType(), target->ModuleId());
}

void RelocateConfirmationPopup::ReturnToModule() {
    // Takes itself off the event, so it runs once for an opening; the next OnEnable adds it again.
    CompleteHideEvent.Remove(this, &RelocateConfirmationPopup::ReturnToModule);
    if (_hasReplaced) _selectModule->Dispatch(_moduleArgs);
}

}  // namespace orbika::crew
