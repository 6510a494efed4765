/*
 * Builds the console's pages out of class, group and entry references. A page clears its root and
 * makes a group view for each group that has entries; the group view then picks a view type for
 * each entry by its method type. The builder may return no view, so its results are tested before
 * they are initialized. The main page holds the class buttons and a nested quick-access page, and
 * reports a pressed button through OnPageSelected.
 */
#include "cheats/console/page_views.h"

#include "cheats/console/entry_views.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/raycaster.h"
#include "engine/core/guard.h"

namespace orbika::cheats {
namespace {

template <class View>
void BuildEntry(const CheatMethodReference& entry, SceneObject& parent, CheatViewBuilder& builder) {
    const Ref<View> view = builder.BuildView<View>(parent, entry.ColorScheme, entry.CustomViewId);
    // A getter that fails costs its own entry, not the page.
    if (view) Guard(entry.Id, [&] { view->Initialize(entry, builder); });
}

}  // namespace

void CheatGroupView::Initialize(const CheatGroupReference& group, CheatViewBuilder& builder) {
    _owner = group.Owner;
    _titleText->SetText(group.Name);
    for (const CheatMethodReference* entry : group.CheatReferences) AddEntry(*entry, builder);
}

void CheatGroupView::AddEntry(const CheatMethodReference& entry, CheatViewBuilder& builder) {
    // A hidden entry gets no view but stays in its group, where other entries can still name it as
    // a dependency.
    if (entry.IsHidden) return;
    switch (entry.MethodType) {
        using enum CheatMethodTypes;
        case Operation: return BuildEntry<CheatOperationView>(entry, *_root, builder);
        case DataGetter: return BuildEntry<CheatDataGetterView>(entry, *_root, builder);
        case ImageGetter: return BuildEntry<CheatImageGetterView>(entry, *_root, builder);
        case Toggle: return BuildEntry<CheatToggleView>(entry, *_root, builder);
        case Range: return BuildEntry<CheatSliderView>(entry, *_root, builder);
        case Message: return BuildEntry<CheatMessageView>(entry, *_root, builder);
        case Dropdown: return BuildEntry<CheatDropDownView>(entry, *_root, builder);
        case Enumerator: return AddEnumeratedEntries(entry, builder);
        // A listener has nothing to display; it serves other entries as a dependency.
        case Listener:
        case None: return;
    }
}

// Sorts the enumerator's dependencies by link number, so that all entries made for one value stand
// together, and closes each set with a line. Entries without a link number join set 0. Links 0, 1,
// 0 and none, for example, give a set of three and a set of one, with four lines in all: two to
// open and one after each set.
void CheatGroupView::AddEnumeratedEntries(const CheatMethodReference& enumerator, CheatViewBuilder& builder) {
    OrderedMap<int, std::vector<const CheatMethodReference*>> entriesByLink;
    for (const CheatMethodReference* entry : enumerator.Dependencies) {
        entriesByLink[entry->LinkId.value_or(0)].push_back(entry);
    }
    const auto addSplitter = [&] {
        builder.BuildView<CheatSplitterView>(*_root, enumerator.ColorScheme, enumerator.CustomViewId);
    };
    // A double line opens the list.
    addSplitter();
    addSplitter();
    for (const auto& [link, entries] : entriesByLink) {
        // Goes through AddEntry again, so hidden entries are left out here too and a nested
        // enumerator is laid out in the same way.
        for (const CheatMethodReference* entry : entries) AddEntry(*entry, builder);
        addSplitter();
    }
}

bool CheatScreenBase::IsActive() const {
    const Ref<Canvas> canvas = GetObject().GetComponent<Canvas>();
    return canvas && canvas->IsEnabled();
}

// The raycaster is switched along with the canvas, so that a hidden screen does not go on catching
// pointer input.
void CheatScreenBase::Show(bool isShown) {
    if (const auto canvas = GetObject().GetComponent<Canvas>()) canvas->SetEnabled(isShown);
    if (const auto raycaster = GetObject().GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(isShown);
}

void CheatPageView::Initialize(const CheatClass& cheatClass, const std::vector<CheatGroupReference>& groups,
                               CheatViewBuilder& builder) {
    _titleText->SetText(cheatClass.Name);
    _root->DestroyChildren();
    for (const CheatGroupReference& group : groups) {
        // Quick access lists every group of a class, also those that have nothing for it.
        if (group.CheatReferences.empty()) continue;
        if (const auto view = builder.BuildView<CheatGroupView>(*_root)) view->Initialize(group, builder);
        builder.BuildView<CheatSplitterView>(*_root);
    }
}

void CheatMainPageView::Show(bool isShown) {
    CheatScreenBase::Show(isShown);
    // The nested page has a canvas state of its own, which the base call does not reach.
    _quickAccessPage->Show(isShown);
}

void CheatMainPageView::SetQuickAccess(const std::vector<CheatGroupReference>& groups, CheatViewBuilder& builder) {
    // This switches the whole object, whereas Show switches only its canvas. A page without groups
    // therefore stays out of sight when the main page is shown.
    _quickAccessPage->GetObject().SetActive(!groups.empty());
    _quickAccessPage->Initialize({.Name = "Quick Access"}, groups, builder);
}

void CheatMainPageView::AddButton(const CheatClassPtr& cheatClass, CheatViewBuilder& builder) {
    if (cheatClass->IsHidden) return;
    const Ref<CheatButtonView> button = builder.BuildView<CheatButtonView>(*_root, cheatClass->ColorScheme);
    if (!button) return;

    std::string text = cheatClass->Name;
    if (!cheatClass->Context.empty()) {
        // The context goes on a second line at half the button's font size: 16 for a font of 32.
        text += fmt::format("\n<size={0}>context: {1}</size> ", button->FontSize() / 2, cheatClass->Context);
    }
    button->SetText(text);
    button->GetObject().SetName(cheatClass->Name);
    // The handler holds its own shared pointer to the class, which stays valid for as long as the
    // handler exists.
    button->OnClick().Add(this, [this, cheatClass] { OnPageSelected.Invoke(cheatClass); });
    _cheatViews.Set(cheatClass, button);
}

void CheatMainPageView::RemoveButton(const CheatClassPtr& cheatClass) {
    // A hidden class never got a button, so finding none is a normal case.
    if (const Ref<CheatButtonView> button = _cheatViews.GetOr(cheatClass)) button->GetObject().Destroy();
    _cheatViews.erase(cheatClass);
}

}  // namespace orbika::cheats
