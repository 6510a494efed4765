/*
 * Runs tabs that grow when selected. The group gathers the tabs in its `OnCreate`, works out their
 * common size and subscribes to their selection, so switching relies on that having run. On a
 * selection it first shrinks the other tabs, then enlarges the chosen one, then tells its
 * listeners. An active tab also covers part of its neighbour, so each tab moves the pin of its
 * `RelativeTab` aside when activated and puts it back when deactivated.
 */
#include "ui/kit/tabs/scalable_tabs.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/controls/button.h"
#include "framework/services/logging.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/kit/widgets/pulses.h"

namespace orbika::ui {

// Ahead of creation, as a window may set up its tabs before they are first shown.
void ScalableTabView::OnAttached() {
    _button = GetObject().GetComponent<Button>();
    // Pins start hidden, so a search of active objects alone would miss them.
    _alertView = GetObject().GetComponentInChildren<AlertView>(Search::IncludeInactive);
    // Kept as the place to return to, as the tab after this one may move the pin.
    if (_alertView) _alertRectDefaultAnchoredPosition = RectTransform::Of(_alertView->GetObject()).AnchoredPosition();
}

void ScalableTabView::OnCreate() {
    // An existing marker is reused, but its tag is replaced either way.
    auto marker = GetObject().GetComponentInChildren<tutorial::PointerMarkerView>();
    if (!marker) marker = GetObject().AddComponent<tutorial::PointerMarkerView>();
    marker->Tag = kMarkerPrefix + std::string(EnumName(_settings.Type));
    _button->OnClick.Add(this, &ScalableTabView::Click);
}

void ScalableTabView::Activate(Vec2 size) {
    Wear(_settings.Active, size, kActiveSortingOrder);
    _isActive = true;
    // Without a neighbour's pin there is nothing to move, and a tab that is inactive in the scene
    // starts no routine.
    if (RelativePin() && GetObject().IsActiveInHierarchy()) _pinMove = StartRoutine(MoveRelativePinAside());
}

void ScalableTabView::Deactivate(Vec2 size, int sortingOrder) {
    Wear(_settings.Inactive, size, sortingOrder);
    _isActive = false;
    // Stopped before the pin goes back; a move still waiting for the next frame would otherwise
    // shift it again.
    _pinMove.Stop();
    if (const auto pin = RelativePin())
        pin->SetAnchoredPosition(_settings.RelativeTab->_alertRectDefaultAnchoredPosition);
}

void ScalableTabView::Show() {
    SetVisible(true);
    // Raises a pin that was asked for while the tab was hidden.
    if (_showAlert) ShowAlertPin();
    GetObject().SetActive(true);
}

// The object stays active, so the tab keeps its place in the row while nothing of it is drawn or
// can be pressed. The alert is forgotten too: a later `Show` raises the pin only if `ShowAlertPin`
// has run since.
void ScalableTabView::Hide() {
    SetVisible(false);
    HideAlertPin();
}

void ScalableTabView::ShowAlertPin() {
    // A tab without a pin does not record the alert either.
    if (!_alertView) return;
    _showAlert = true;
    _alertView->Enable();
}

void ScalableTabView::HideAlertPin() {
    _showAlert = false;
    if (_alertView) _alertView->Disable();
}

// The one place that changes a tab's looks, for both states. The tab must have a canvas of its
// own, which gives it a sorting order apart from the row's.
void ScalableTabView::Wear(const TabLook& look, Vec2 size, int sortingOrder) {
    RectTransform::Of(GetObject()).SetSize(size);
    _settings.Background->SetColor(look.Background);
    _settings.Title->SetColor(look.TextColor);
    _settings.Title->SetFontSize(look.TextSize);
    Canvas& canvas = *GetObject().GetComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
}

void ScalableTabView::SetVisible(bool visible) {
    _settings.Title->SetEnabled(visible);
    _settings.Background->SetEnabled(visible);
    _button->SetInteractable(visible);
}

// Null for the first tab of a row, and where the neighbour has no pin.
Ref<RectTransform> ScalableTabView::RelativePin() const {
    const Ref<ScalableTabView>& relative = _settings.RelativeTab;
    return relative && relative->_alertView ? RectTransform::Find(relative->_alertView->GetObject()) : nullptr;
}

Routine ScalableTabView::MoveRelativePinAside() {
    // By the next frame all the tabs have their new sizes.
    co_await NextFrame();
    // Brings the layout up to date before the corners are read, as they would otherwise give the
    // old place.
    Layout::Flush();
    SceneObject& pin = RelativePin()->GetObject();
    Vec3 position = pin.Position();
    // Only x changes: a pin at (500, 900) goes to (480, 900) when this tab's first corner is at
    // 480.
    position.x = RectTransform::Of(GetObject()).WorldCorners().front().x;
    pin.SetPosition(position);
}

std::vector<ETabType> ScalableTabsGroupView::GetAvailableTabTypes() const {
    std::vector<ETabType> types;
    for (const Ref<ScalableTabView>& tab : _tabs) types.push_back(tab->TabTypeId());
    return types;
}

void ScalableTabsGroupView::ShowTab(ETabType type) {
    // Both sides grow: at a proportion of 1.2, 200 by 100 would become 240 by 120. A type without
    // a tab is ignored.
    if (const auto tab = TabOf(type)) tab->Activate(_inactiveTabSize * kActiveTabProportion);
}

// Changes the looks only, without the event or the signals of a selection. For a type without a
// tab, all tabs end up inactive.
void ScalableTabsGroupView::SwitchToTab(ETabType type) {
    DeactivateAllTabsExcept(TabOf(type));
    ShowTab(type);
}

void ScalableTabsGroupView::DeactivateAllTabsExcept(const Ref<ScalableTabView>& tab) {
    int sortingOrder = kFirstInactiveSortingOrder;
    for (const Ref<ScalableTabView>& other : _tabs) {
        // The order drops only for tabs that are deactivated. With the second of four active, the
        // first gets the starting order, the third one less and the fourth two less.
        if (other != tab) other->Deactivate(_inactiveTabSize, sortingOrder--);
    }
}

void ScalableTabsGroupView::Redraw(const std::vector<ETabType>& tabIds) {
    for (const Ref<ScalableTabView>& tab : _tabs) {
        if (std::ranges::count(tabIds, tab->TabTypeId()) > 0) {
            tab->Show();
        } else {
            tab->Hide();
        }
    }
    // Kept for the selection event, which passes the list on to its listeners. It may hold types
    // that have no tab here.
    _cachedTabIds = tabIds;
}

void ScalableTabsGroupView::UpdateTabHeader(ETabType type, std::string_view text) {
    if (const auto tab = TabOf(type)) tab->SetTabTitle(text);
}

void ScalableTabsGroupView::ShowPinAlert(ETabType type) {
    if (const auto tab = TabOf(type)) tab->ShowAlertPin();
}

void ScalableTabsGroupView::DisablePinAlert(ETabType type) {
    if (const auto tab = TabOf(type)) tab->HideAlertPin();
}

void ScalableTabsGroupView::OnCreate() {
    // Includes inactive tabs, so that one shown later is already subscribed and counted in the
    // width.
    _tabs = GetObject().GetComponentsInChildren<ScalableTabView>(Search::IncludeInactive);
    // Leaves before the division by the number of tabs below.
    if (_tabs.empty()) return _logger->PrintLog("No TabView components found!", LogType::Error);
    for (const Ref<ScalableTabView>& tab : _tabs) {
        tab->OnTabSelectAction.Add(this, &ScalableTabsGroupView::OnTabSelectionHandler);
    }
    // The width in canvas units rather than in pixels, so that the tabs fill the row in a window of any size.
    _inactiveTabSize = {theme::kScreenWidth / _tabs.size(), RectTransform::Of(GetObject()).Height()};
}

void ScalableTabsGroupView::OnTabSelectionHandler(Ref<ScalableTabView> tab) {
    const ETabType type = tab->TabTypeId();
    DeactivateAllTabsExcept(tab);
    ShowTab(type);
    // Comes after the switch, so listeners find the tabs already in their new state.
    OnTabSelectionEvent.Invoke(this, {_cachedTabIds, TabOf(type)});
    // The two signals are optional, and each goes out only for its own type.
    if (type == ETabType::Shuttles && _shuttlesTabSelectionSignal) _shuttlesTabSelectionSignal->Dispatch();
    if (type == ETabType::Crew && _crewTabSelectionSignal) _crewTabSelectionSignal->Dispatch();
}

// Of two tabs of one type, the later.
Ref<ScalableTabView> ScalableTabsGroupView::TabOf(ETabType type) const {
    const auto isOfType = [type](const Ref<ScalableTabView>& tab) { return tab->TabTypeId() == type; };
    const auto found = std::find_if(_tabs.rbegin(), _tabs.rend(), isOfType);
    // Null means that no tab has this type; callers test for it before using the result.
    return found == _tabs.rend() ? nullptr : *found;
}

}  // namespace orbika::ui
