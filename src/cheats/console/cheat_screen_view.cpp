/*
 * Runs the console's navigation over a register of shown classes, a cache of their pages and one
 * active page. Initialize must come first, because it supplies the builder and the active page
 * that the other methods dereference. DisplayCheats and HideCheats change the register and the
 * main page's buttons, then work out the quick access again. A chosen class comes back through
 * SelectPage, which swaps the active page.
 */
#include "cheats/console/cheat_screen_view.h"

#include <algorithm>

#include "engine/canvas/canvas.h"

namespace orbika::cheats {
namespace {

constexpr int kConsoleSortingOrder = 29000;

}  // namespace

void CheatScreenView::Initialize(const std::vector<CheatGroupReference>& quickAccess,
                                 std::unique_ptr<CheatViewActivator> activator, CheatViewBuilderPtr builder,
                                 bool isShown) {
    _builder = std::move(builder);
    const Ref<Canvas> canvas = GetObject().GetComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kConsoleSortingOrder);

    _activator = std::move(activator);
    if (_activator) _activator->OnActivate.Add(this, [this] { Show(); });
    // The overload that takes a bool does not raise OnShow; only SetOpen does.
    Show(isShown);

    _widgets.MainPageView->OnPageSelected.Add(this, &CheatScreenView::SelectPage);
    _widgets.MainPageView->SetQuickAccess(quickAccess, *_builder);
    _activePage = _widgets.MainPageView;
    _activePage->Show(isShown);

    _widgets.BackButton->OnClick.Add(this, [this] { SelectPage(nullptr); });
    _widgets.CloseButton->OnClick.Add(this, &CheatScreenView::Hide);
    UpdateNavigation();
}

void CheatScreenView::DisplayCheats(const CheatRegister& cheats) {
    std::vector<CheatClassPtr> classes = cheats.Keys();
    // Every class is checked before the register changes, so a throw leaves nothing half added.
    for (const CheatClassPtr& cheatClass : classes) {
        if (_cheatRegister.contains(cheatClass)) throw std::invalid_argument(cheatClass->Name + " is already shown");
    }
    for (const auto& [cheatClass, groups] : cheats) _cheatRegister.Set(cheatClass, groups);

    // Stable, so classes with equal SortingOrder keep the register's order. Only this batch is
    // sorted, not the buttons that are there already.
    std::ranges::stable_sort(classes, {}, [](const CheatClassPtr& cheatClass) { return cheatClass->SortingOrder; });
    for (const CheatClassPtr& cheatClass : classes) _widgets.MainPageView->AddButton(cheatClass, *_builder);
    RefreshQuickAccess();
}

void CheatScreenView::HideCheats(const CheatRegister& cheats) {
    for (const auto& [cheatClass, groups] : cheats) {
        _cheatRegister.erase(cheatClass);
        _widgets.MainPageView->RemoveButton(cheatClass);
    }
    RefreshQuickAccess();
}

void CheatScreenView::RefreshQuickAccess() {
    _widgets.MainPageView->SetQuickAccess(SelectQuickCheatGroups(_cheatRegister), *_builder);
}

void CheatScreenView::Update() {
    if (_activator && !IsActive()) _activator->Update();
}

void CheatScreenView::SetOpen(bool isOpen) {
    Show(isOpen);
    _activePage->Show(isOpen);
    OnShow.Invoke(isOpen);
}

void CheatScreenView::SelectPage(const CheatClassPtr& cheatClass) {
    const Ref<CheatScreenBase> page = FindPage(cheatClass);
    // A page that could not be built leaves the current one open.
    if (!page) return;
    _activePage->Show(false);
    _activePage = page;
    _activePage->Show(true);
    UpdateNavigation();
}

Ref<CheatScreenBase> CheatScreenView::FindPage(const CheatClassPtr& cheatClass) {
    if (!cheatClass) return _widgets.MainPageView;
    // Inserts an empty entry at first use. If the build fails, the entry stays empty and the next
    // selection tries again.
    Ref<CheatPageView>& page = _pages[cheatClass];
    if (!page) {
        page = _builder->BuildView<CheatPageView>(*_root, cheatClass->ColorScheme);
        if (page) page->Initialize(*cheatClass, _cheatRegister.at(cheatClass), *_builder);
    }
    return page;
}

void CheatScreenView::UpdateNavigation() {
    _widgets.BackButton->GetObject().SetActive(_activePage.Get() != _widgets.MainPageView.Get());
}

}  // namespace orbika::cheats
