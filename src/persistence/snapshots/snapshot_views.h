/*
 * Declares a screen of snapshots in three layers: the screen holds a group of tabs, the group
 * keeps one tab selected, and each tab owns the rows of one source. Events carry requests upwards,
 * and the screen's owner answers by adding rows and ending a refresh. The load and delete
 * listeners go on the screen before its `Initialize`, which copies them to the tabs; those for
 * create and refresh may come later, as the screen raises these itself.
 */
#pragma once

#include "engine/canvas/image.h"
#include "engine/controls/button.h"
#include "engine/controls/input_field.h"
#include "engine/injection/view.h"
#include "engine/scene/template.h"
#include "persistence/api/snapshot_service.h"

namespace orbika::persistence {

// The tab and its group refer to each other, so one has to be named ahead.
class SaveTabGroupView;

// One row of a list of snapshots.
class SnapshotItemView : public Component {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> Date;
        Ref<Button> Load;
        Ref<Button> Delete;
    };

    explicit SnapshotItemView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Initialize(const SnapshotData& snapshot);
    std::string GetSnapshotId() const { return _snapshot ? _snapshot->Id : "null_id"; }
    std::string GetSnapshotName() const { return _snapshot ? _snapshot->Name : "null_name"; }
    std::string GetSnapshotPath() const { return _snapshot ? _snapshot->Path : "null_path"; }

    // Both events carry the row itself, so that the tab can take it off its list as well as read
    // its id.
    Event<Ref<SnapshotItemView>> OnLoadEvent;
    Event<Ref<SnapshotItemView>> OnDeleteEvent;

private:
    void Start() override;

    Widgets _widgets;
    // Empty until `Initialize`; the getters then give their "null_" texts instead of failing.
    std::optional<SnapshotData> _snapshot;
};

// The button of a tab, and the page with the snapshots of its source.
class SaveTabView : public View, public IPointerEnterHandler, public IPointerClickHandler, public IPointerExitHandler {
public:
    struct Widgets {
        Ref<Image> TapButton;
        Ref<SceneObject> MainPanel;
        Ref<SceneObject> ListParent;
        Template ItemTemplate;
        Color ActiveColor;
        Color InactiveColor;
        Color EnterColor;
    };

    explicit SaveTabView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Picks the tab that a snapshot is listed in, and goes along with the load, create and refresh
    // requests made from it.
    virtual SourceType Source() const = 0;
    void Initialize(SaveTabGroupView& group);

    // Looks
    void Select() { ShowSelected(true); }
    void Deselect() { ShowSelected(false); }
    void Enter();

    // Rows. Removing them leaves the snapshots alone.
    void CreateSnapshot(const SnapshotData& snapshot);
    void DeleteAll();

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    Event<std::string, SourceType> OnLoadSnapshot;
    // Carries no source, unlike the load event: remote rows have their delete button turned off.
    Event<std::string> OnDeleteSnapshot;

private:
    void ShowSelected(bool isSelected);
    void LoadItem(const Ref<SnapshotItemView>& item);
    void DeleteItem(const Ref<SnapshotItemView>& item);

    Widgets _widgets;
    // Set by the group's own `Initialize`. The pointer handlers use it unchecked, so it has to be
    // there before the first pointer event.
    Ref<SaveTabGroupView> _group;
    std::vector<Ref<SnapshotItemView>> _items;
};

class LocalSaveTabView : public SaveTabView {
public:
    using SaveTabView::SaveTabView;
    SourceType Source() const override { return SourceType::Local; }
};

class RemoteSaveTabView : public SaveTabView {
public:
    using SaveTabView::SaveTabView;
    SourceType Source() const override { return SourceType::Remote; }
};

// Keeps one of its tabs selected, at first the first.
class SaveTabGroupView : public Component {
public:
    explicit SaveTabGroupView(std::vector<Ref<SaveTabView>> tabs) : _tabs(std::move(tabs)) {}

    const std::vector<Ref<SaveTabView>>& TabButtons() const { return _tabs; }
    // Null until a tab has been selected, and so for good in a group without tabs. The screen's
    // create and refresh requests need one.
    const Ref<SaveTabView>& SelectedView() const { return _selected; }

    void Initialize();
    void OnTabSelected(SaveTabView& tab);
    void OnTabEnter(SaveTabView& tab);
    // Takes the hover look off the tab that the pointer left; the selected one is not touched.
    void OnTabExit() { DeselectOthers(); }

private:
    void DeselectOthers();

    std::vector<Ref<SaveTabView>> _tabs;
    Ref<SaveTabView> _selected;
};

// The tester's screen of snapshots.
class SnapshotView : public View {
public:
    struct Widgets {
        Ref<SceneObject> Panel;
        Ref<Button> Close;
        Ref<InputField> NameInput;
        Ref<Button> Create;
        Ref<Button> Refresh;
        Ref<SaveTabGroupView> Tabs;
    };

    explicit SnapshotView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Hands the listeners that the load and delete events have by now on to the tabs.
    void Initialize();
    void Show() { _widgets.Panel->SetActive(true); }
    // Turns off the panel alone: rows, listeners and the selected tab are kept for the next
    // `Show`.
    void Hide() { _widgets.Panel->SetActive(false); }
    void CreateSnapshotItem(const SnapshotData& snapshot);
    // Ends what a click on refresh began. The listener of `OnRefreshData` has to call it, also
    // when it found no snapshots, or the button stays locked.
    void PostRefresh() { _widgets.Refresh->SetInteractable(true); }

    Event<SourceType> OnRefreshData;
    Event<std::string, SourceType> OnCreateSnapshot;
    Event<std::string, SourceType> OnLoadSnapshot;
    Event<std::string> OnDeleteSnapshot;

private:
    void OnCreate() override;
    void Start() override { Hide(); }
    void RequestCreate();
    void RequestRefresh();

    Widgets _widgets;
};

// Fills the root of the screen's template.
void BuildSnapshotCanvas(SceneObject& root);

}  // namespace orbika::persistence
