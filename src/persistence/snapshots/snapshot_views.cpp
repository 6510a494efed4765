/*
 * Draws the lists of snapshots and turns clicks into events. A snapshot goes from the screen to
 * the tab of its source, which makes a row from a template and listens to it. A click climbs the
 * other way, from row to tab to the listeners of the screen, which do the loading, creating and
 * deleting. The tab group has to be initialized before pointer events or the screen's buttons
 * arrive, as these follow references that it sets.
 */
#include "persistence/snapshots/snapshot_views.h"

#include "platform/log.h"

namespace orbika::persistence {
namespace {

constexpr float kHoveredTabScale = 1.1f;
constexpr const char* kNoItemError = "Snapshot item view is null";

}  // namespace

void SnapshotItemView::Initialize(const SnapshotData& snapshot) {
    _snapshot = snapshot;
    // A remote row can only be loaded. Nothing turns the button on again, so a row is filled once,
    // right after it is made.
    if (snapshot.SourceType == SourceType::Remote) _widgets.Delete->GetObject().SetActive(false);
    _widgets.Name->SetText(snapshot.Name);
    _widgets.Date->SetText(snapshot.DateText);
}

void SnapshotItemView::Start() {
    _widgets.Load->OnClick.Add(this, [this] { OnLoadEvent.Invoke(this); });
    _widgets.Delete->OnClick.Add(this, [this] { OnDeleteEvent.Invoke(this); });
}

void SaveTabView::Initialize(SaveTabGroupView& group) { _group = group; }

void SaveTabView::ShowSelected(bool isSelected) {
    _widgets.TapButton->SetColor(isSelected ? _widgets.ActiveColor : _widgets.InactiveColor);
    // Undoes the enlargement of `Enter`: a tab that the pointer leaves gets its size back through
    // `Deselect`.
    _widgets.TapButton->GetObject().SetLocalScale(1);
    _widgets.MainPanel->SetActive(isSelected);
}

void SaveTabView::Enter() {
    _widgets.TapButton->SetColor(_widgets.EnterColor);
    _widgets.TapButton->GetObject().SetLocalScale(kHoveredTabScale);
}

void SaveTabView::CreateSnapshot(const SnapshotData& snapshot) {
    SnapshotItemView& item = Instantiate<SnapshotItemView>(_widgets.ItemTemplate, &*_widgets.ListParent);
    item.Initialize(snapshot);
    item.OnLoadEvent.Add(this, &SaveTabView::LoadItem);
    item.OnDeleteEvent.Add(this, &SaveTabView::DeleteItem);
    _items.emplace_back(item);
}

void SaveTabView::DeleteAll() {
    for (const Ref<SnapshotItemView>& item : std::exchange(_items, {})) item->GetObject().Destroy();
}

void SaveTabView::LoadItem(const Ref<SnapshotItemView>& item) {
    if (!item) return Log::Error("{}", kNoItemError);
    OnLoadSnapshot.Invoke(item->GetSnapshotId(), Source());
}

void SaveTabView::DeleteItem(const Ref<SnapshotItemView>& item) {
    if (!item) return Log::Error("{}", kNoItemError);
    std::erase(_items, item);
    // Deferred, and asked for first, so that a failed deletion leaves no row that the list has forgotten.
    item->GetObject().Destroy();
    OnDeleteSnapshot.Invoke(item->GetSnapshotId());
}

void SaveTabView::OnPointerEnter(const PointerEvent&) { _group->OnTabEnter(*this); }

void SaveTabView::OnPointerClick(const PointerEvent&) { _group->OnTabSelected(*this); }

void SaveTabView::OnPointerExit(const PointerEvent&) { _group->OnTabExit(); }

void SaveTabGroupView::Initialize() {
    for (const Ref<SaveTabView>& tab : _tabs) tab->Initialize(*this);
    if (!_tabs.empty()) OnTabSelected(*_tabs.front());
}

void SaveTabGroupView::OnTabSelected(SaveTabView& tab) {
    // Set first, as `DeselectOthers` spares the tab held here: with A selected, a click on B
    // stores B, then dims A and hides its panel, and B shows its own.
    _selected = tab;
    DeselectOthers();
    tab.Select();
}

void SaveTabGroupView::OnTabEnter(SaveTabView& tab) {
    // The selected tab keeps its active colour under the pointer.
    if (&tab == _selected.Get()) return;
    DeselectOthers();
    tab.Enter();
}

void SaveTabGroupView::DeselectOthers() {
    for (const Ref<SaveTabView>& tab : _tabs) {
        if (tab != _selected) tab->Deselect();
    }
}

void SnapshotView::OnCreate() {
    _widgets.Close->OnClick.Add(this, &SnapshotView::Hide);
    _widgets.Create->OnClick.Add(this, &SnapshotView::RequestCreate);
    _widgets.Refresh->OnClick.Add(this, &SnapshotView::RequestRefresh);
}

void SnapshotView::Initialize() {
    _widgets.Tabs->Initialize();
    for (const Ref<SaveTabView>& tab : _widgets.Tabs->TabButtons()) {
        tab->OnDeleteSnapshot.Add(OnDeleteSnapshot);
        tab->OnLoadSnapshot.Add(OnLoadSnapshot);
    }
}

void SnapshotView::CreateSnapshotItem(const SnapshotData& snapshot) {
    for (const Ref<SaveTabView>& tab : _widgets.Tabs->TabButtons()) {
        // The first tab of that source takes the row; a snapshot whose source has no tab gets
        // none.
        if (tab->Source() == snapshot.SourceType) return tab->CreateSnapshot(snapshot);
    }
}

void SnapshotView::RequestCreate() {
    OnCreateSnapshot.Invoke(_widgets.NameInput->GetText(), _widgets.Tabs->SelectedView()->Source());
}

void SnapshotView::RequestRefresh() {
    SaveTabView& tab = *_widgets.Tabs->SelectedView();
    // Locked and emptied before the event, so that a listener that answers within the call fills
    // an empty list, and its `PostRefresh` has the last word on the button.
    _widgets.Refresh->SetInteractable(false);
    tab.DeleteAll();
    OnRefreshData.Invoke(tab.Source());
}

}  // namespace orbika::persistence
