/*
 * Keeps at most one tab of a row active after each activation. A tab repaints itself and raises
 * `OnActivation`; the group, subscribed to the tabs it found, then deactivates the others and
 * passes the event on as `OnTabActivated`. Taps, `Init` and `ActivateTab` all take this path.
 */
#include "ui/kit/tabs/tabs.h"

#include <algorithm>

#include "engine/controls/button.h"
#include "framework/services/logging.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::ui {

void TabView::OnCreate() { GetObject().GetComponent<Button>()->OnClick.Add(this, &TabView::Click); }

void TabView::Activate() {
    Wear(_settings.Active, _settings.ActiveSize);
    // Set before the event, so a listener that calls `GetInactiveTabs` no longer finds this tab
    // there.
    _isActive = true;
    OnActivation.Invoke(this);
}

// Raises no event, so the group can call it while handling another tab's `OnActivation` without
// starting a second round.
void TabView::Deactivate() {
    Wear(_settings.Inactive, _settings.InactiveSize);
    _isActive = false;
}

// A tap on the active tab does not activate it again, but the crew signal still goes out on every
// tap.
void TabView::Click() {
    if (!_isActive) Activate();
    if (_settings.Type == ETabType::Crew) _crewTabSelectionSignal->Dispatch();
}

void TabView::SetTabWidth(float size) { RectTransform::Of(GetObject()).SetSize(kHorizontal, size); }

void TabView::SetTabHeight(float size) { RectTransform::Of(GetObject()).SetSize(kVertical, size); }

void TabView::Wear(const TabLook& look, Vec2 size) {
    if (_settings.IsResizable) SetTabWidth(size.x);
    if (_settings.IsResizableHeight) SetTabHeight(size.y);
    _settings.Background->SetColor(look.Background);
    if (_settings.Icon) _settings.Icon->SetColor(look.TextColor);
    if (!_settings.Title) return;
    _settings.Title->SetColor(look.TextColor);
    if (_settings.IsResizable) _settings.Title->SetFontSize(look.TextSize);
}

void TabsGroupView::Init() {
    if (!_tabs.empty()) _tabs.front()->Activate();
}

// Activates a matching tab even if it is already active, so `OnTabActivated` is raised again. If
// no tab has the type, the active one stays active.
void TabsGroupView::ActivateTab(ETabType type) {
    if (!Initialize()) return;
    Ref<TabView> activated;
    for (const Ref<TabView>& tab : _tabs) {
        if (tab->TabTypeId() == type) {
            tab->Activate();
            activated = tab;
        } else if (_changesSibling) {
            tab->GetObject().SetSiblingIndex(tab->DefaultSibling());
        }
    }
    // Done after the loop, because restoring the other tabs' indices could move this one away from
    // the end, where it is drawn over them.
    if (activated && _changesSibling) activated->GetObject().SetAsLastSibling();
}

void TabsGroupView::DeactivateAllTabsExcept(const Ref<TabView>& tab) {
    for (const Ref<TabView>& other : _tabs) {
        if (other != tab) other->Deactivate();
    }
}

void TabsGroupView::Redraw(const std::vector<ETabType>& tabIds) {
    for (const Ref<TabView>& tab : _tabs) tab->GetObject().SetActive(std::ranges::count(tabIds, tab->TabTypeId()) > 0);
}

std::vector<Ref<TabView>> TabsGroupView::GetInactiveTabs() const {
    std::vector<Ref<TabView>> inactive = _tabs;
    std::erase_if(inactive, [](const Ref<TabView>& tab) { return tab->IsActive(); });
    return inactive;
}

int TabsGroupView::GetTabIdx(const Ref<TabView>& tab) const {
    const auto found = std::ranges::find(_tabs, tab);
    return found == _tabs.end() ? -1 : static_cast<int>(found - _tabs.begin());
}

// Collects and subscribes once, as a second pass would add the handlers twice. An empty result is
// not remembered: the next call searches again.
bool TabsGroupView::Initialize() {
    if (!_tabs.empty()) return true;
    _tabs = GetObject().GetComponentsInChildren<TabView>();
    if (_tabs.empty()) _logger->PrintLog("No TabView components found!", LogType::Error);
    for (const Ref<TabView>& tab : _tabs) tab->OnActivation.Add(this, &TabsGroupView::OnTabActivationHandler);
    return !_tabs.empty();
}

void TabsGroupView::OnTabActivationHandler(Ref<TabView> tab) {
    DeactivateAllTabsExcept(tab);
    OnTabActivated.Invoke(tab);
}

}  // namespace orbika::ui
