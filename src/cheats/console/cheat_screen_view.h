#pragma once

#include "cheats/api/cheat_service.h"
#include "cheats/console/cheat_view_activator.h"
#include "cheats/console/page_views.h"

namespace orbika::cheats {

// The console: one page at a time, over the running game. A class's page is built when it is first opened, and kept.
class CheatScreenView : public CheatScreenBase, public IMainCheatView, public ICheatPanelView {
public:
    struct Widgets {
        Ref<SceneObject> Pages;
        Ref<CheatMainPageView> MainPageView;
        Ref<Button> BackButton;
        Ref<Button> CloseButton;
    };

    explicit CheatScreenView(Widgets widgets) : CheatScreenBase(widgets.Pages), _widgets(std::move(widgets)) {}

    // The activator is optional.
    void Initialize(const std::vector<CheatGroupReference>& quickAccess, std::unique_ptr<CheatViewActivator> activator,
                    CheatViewBuilderPtr builder, bool isShown);

    // Throws, and adds nothing, when one of the classes is shown already.
    void DisplayCheats(const CheatRegister& cheats) override;
    void HideCheats(const CheatRegister& cheats) override;

    using CheatScreenBase::Show;
    void Show() override { SetOpen(true); }
    void Hide() override { SetOpen(false); }

    Event<bool> OnShow;

private:
    void Update() override;
    void SetOpen(bool isOpen);
    void RefreshQuickAccess();

    // No class stands for the main page.
    void SelectPage(const CheatClassPtr& cheatClass);
    Ref<CheatScreenBase> FindPage(const CheatClassPtr& cheatClass);
    void UpdateNavigation();

    Widgets _widgets;
    CheatViewBuilderPtr _builder;
    std::unique_ptr<CheatViewActivator> _activator;
    CheatRegister _cheatRegister;
    OrderedMap<CheatClassPtr, Ref<CheatPageView>> _pages;
    Ref<CheatScreenBase> _activePage;
};

}  // namespace orbika::cheats
