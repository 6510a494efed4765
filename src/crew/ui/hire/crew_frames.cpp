/*
 * Builds and runs the two-tab crew pages used by both the collection and the seat's hire window,
 * and the HUD button that opens the collection. BuildPages makes the widgets before the window
 * exists; on each opening OnEnable passes the seat to the hire page or clears it, and tab events
 * then choose the visible page. The two windows differ through IsForASeat, which decides about the
 * seat and the scrolling. The button's mediator prepares its request when enabled and dispatches
 * it on a tap.
 */
#include "crew/ui/hire/crew_frames.h"

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "sdk/api/menu_analytics.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/hud_signals.h"
#include "ui/kit/tab_rows.h"
#include "ui/kit/tabs/scalable_tabs.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {

CrewPagesWindow::Widgets CrewPagesWindow::BuildPages(Ui root, const kit::Frame& frame) {
    Widgets widgets;
    const Ui top = frame.Body.Child("Top").Row(theme::kGap, Anchor::kCenter).Height(theme::kTabHeight + 8);
    // TabActivationHandler knows these two ids and ignores others, so a new tab needs a branch
    // there as well.
    widgets.Tabs = kit::TabRow(top,
                               {{ui::ETabType::CrewList, kit::Term("Crew/tab_collection")},
                                {ui::ETabType::CrewHire, kit::Term("Crew/tab_hire")}},
                               680);
    // Lessons point at the hire tab by this tag, as at the module window's tabs.
    if (const auto hireTab = widgets.Tabs->GetObject().Find(EnumName(ui::ETabType::CrewHire)))
        SetMarker(*hireTab, ui::ScalableTabView::kMarkerPrefix + EnumName(ui::ETabType::CrewHire));
    widgets.BedsCounter = BedsCounter(top);
    const Ui pages = frame.Body.Child("Pages").Grow();
    widgets.AllCrewTabContent = CollectionPage(pages);
    // Can come back empty, which is why OnEnable tests Scroll before each use.
    widgets.Scroll = widgets.AllCrewTabContent->GetObject().GetComponent<ScrollView>();
    widgets.HireTabContent = HirePage(pages);
    // The collection is the page seen first; the hire page waits for its tab.
    widgets.HireTabContent->GetObject().SetActive(false);
    (void)root;
    return widgets;
}

void CrewCollectionPopup::Build(Ui root) {
    const kit::Frame frame = ui::PageFrame(root, kit::Term("Crew/collection_title"));
    auto& window = ui::AddWindow<CrewCollectionPopup>(root, frame, BuildPages(root, frame));
    window.IsFullScreenWindow = true;
}

void AstronautsHireWindowView::Build(Ui root) {
    const kit::Frame frame = ui::PageFrame(root, kit::Term("Crew/hire_title"));
    auto& window = ui::AddWindow<AstronautsHireWindowView>(root, frame, BuildPages(root, frame));
    window.IsFullScreenWindow = true;
}

void CrewPagesWindow::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    _widgets.Tabs->OnTabActivated.Add(this, &CrewPagesWindow::TabActivationHandler);
    // OnEnable sends the same signal, so an opening announces the window at the start and again
    // when the show animation has ended.
    CompleteShowEvent.Add(this, [this] { _topScreen->Dispatch(WindowType(), true); });
    // Any of these three events can change one of the counter's two numbers, the assigned crew or
    // the sleeping places, so they share one handler.
    _crewService->OnCrewStatusChanged.Add(this, &CrewPagesWindow::UpdateBedsCount);
    _crewService->OnCrewHired.Add(this, &CrewPagesWindow::UpdateBedsCount);
    _beds->OnTotalSleepLocationsCountChange.Add(this, &CrewPagesWindow::UpdateBedsCount);
}

void CrewPagesWindow::OnEnable() {
    BaseWindow::OnEnable();
    _widgets.Tabs->Init();
    // Taken once, before the held presets can be applied below. Taken again on a later opening, it
    // could store the held state as the original and the list would never scroll freely again.
    if (!_hasOriginalPresets && _widgets.Scroll) {
        const ScrollView& view = *_widgets.Scroll;
        _scrollRectOriginalPresets = {.MovementType = view.MovementType,
                                      .DecelerationRate = view.DecelerationRate,
                                      .ScrollSensitivity = view.ScrollSensitivity,
                                      .AllowVertical = view.Vertical,
                                      .AllowHorizontal = view.Horizontal};
        _hasOriginalPresets = true;
    }
    UpdateBedsCount();
    HireContentView& hire = *_widgets.HireTabContent;
    const auto& options = Options();
    // The hire page lives on between openings, so its seat is either set or cleared here. If the
    // fields were left alone, a later hire could go to the seat of an earlier opening.
    if (IsForASeat() && options) {
        hire.CrewModule = options->Module;
        hire.CrewMemberForReplacement = options->CrewMemberForReplacement;
        hire.ForPilotAssignment = options->SpecialAssignment;
        hire.ShuttleIndex = options->ShuttleIndex;
    } else {
        hire.CrewModule = nullptr;
        hire.CrewMemberForReplacement = nullptr;
        hire.ForPilotAssignment = false;
        hire.ShuttleIndex = 0;
    }
    _topScreen->Dispatch(WindowType(), true);
    _analytics->OnNavigationEvent(TypeName() + ":OPEN");
    if (IsForASeat() && _widgets.Scroll) {
        // Without a tutorial service the lessons count as done and the list gets its original
        // scrolling back.
        if (_tutorial && !_tutorial->IsMainTutorialsCompleted())
            HeldScroll().ApplyPresets(*_widgets.Scroll);
        else
            _scrollRectOriginalPresets.ApplyPresets(*_widgets.Scroll);
    }
}

void CrewPagesWindow::OnDisable() {
    _topScreen->Dispatch(WindowType(), false);
    _analytics->OnNavigationEvent(TypeName() + ":CLOSE");
    WithOptions::OnDisable();
}

void CrewPagesWindow::UpdateBedsCount() {
    if (_widgets.BedsCounter)
        _widgets.BedsCounter->SetCount(_station->AllAssignedCrewCount(), _beds->TotalSleepLocationsCount());
}

void CrewPagesWindow::TabActivationHandler(Ref<ui::TabView> tab) {
    if (!tab) return;
    const ui::ETabType type = tab->TabTypeId();
    // For any other tab both comparisons below would be false and both pages would vanish, so the
    // present page is left as it is.
    if (type != ui::ETabType::CrewList && type != ui::ETabType::CrewHire) return;
    _widgets.AllCrewTabContent->GetObject().SetActive(type == ui::ETabType::CrewList);
    _widgets.HireTabContent->GetObject().SetActive(type == ui::ETabType::CrewHire);
}

void HireMemberView::OnCreate() {
    SetMarker(GetObject(), "");
    SetMarker(_widgets.HireButton->GetObject(), "");
}

// Tags the row and its button from one text: a title K gives UICrewHire_K and UICrewHireButton_K.
// Code that looks for these tags depends on both prefixes.
void HireMemberView::SetJobTitle(const std::string& jobTitle) {
    _widgets.Job->SetText(jobTitle);
    SetMarker(GetObject(), "UICrewHire_" + jobTitle);
    SetMarker(_widgets.HireButton->GetObject(), "UICrewHireButton_" + jobTitle);
}

void CrewHireTabContentView::OnCreate() {
    // Read at creation, before OnEnable has a chance to hold the scrolling, so ReleaseScroll has
    // the real settings to restore.
    _scrollRectOriginalPresets = {.MovementType = _scroll->MovementType,
                                  .DecelerationRate = _scroll->DecelerationRate,
                                  .ScrollSensitivity = _scroll->ScrollSensitivity,
                                  .AllowVertical = _scroll->Vertical};
}

void CrewHireTabContentView::OnEnable() {
    // Asked again on each enabling, so the list is freed the first time it is shown after the main
    // tutorials are completed.
    if (_tutorial && !_tutorial->IsMainTutorialsCompleted())
        HoldScroll();
    else
        ReleaseScroll();
}

void CrewHireTabContentView::ClearContent() {
    // A row may have been destroyed elsewhere, so its Ref is tested first. Clearing the vector
    // afterwards leaves no references to dead rows.
    for (const Ref<HireMemberView>& row : _content) {
        if (row) row->GetObject().DestroyImmediate();
    }
    _content.clear();
}

void CrewHireTabContentView::SetCrewMemberPanel(HireMemberView& view, const CrewMember& member) {
    view.SetName(member.Name);
    // The key, so that the row's tags read the same in every language.
    view.SetJobTitle(ECrewMemberOccupationExtender::GetLocalizationKey(member.Occupation));
}

void HireButtonView::OnHireButtonClick(Callback<> action) {
    // The old action has to be removed before it is overwritten, as Remove needs it. The button
    // thus keeps one action set through this method, however often it is called.
    if (_action) _hireButton->OnClick.Remove(_action);
    _action = std::move(action);
    _hireButton->OnClick.Add(_action);
}

void HireButtonMediator::OnCreate() {
    // Kept in a field so that OnDestroy can remove the same callback it added here.
    _action = Callback<>(this, &HireButtonMediator::OpenWindow);
    _view->OnHireButtonClick(_action);
}

void HireButtonMediator::OnEnable() {
    _windowRequest =
        // The popup reads nothing of its options: an empty set stands for none.
        ui::RequestFor<CrewCollectionPopup>({.WindowOptions = std::make_shared<HireWindowOptions>(),
                                             .QueueOptions = ui::QueueOptions::Force,
                                             .IsShadingEnabled = false});
}

void HireButtonMediator::OnDestroy() {
    // The view may be destroyed before its mediator, and then there is no listener left to remove.
    if (_view) _view->RemoveListener(_action);
}

void HireButtonMediator::OpenWindow() {
    // The request is made in OnEnable and used again for each tap; a call before that does
    // nothing.
    if (_windowRequest) _openWindow->Dispatch(_windowRequest);
}

}  // namespace orbika::crew
