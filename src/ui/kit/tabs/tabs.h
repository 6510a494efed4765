#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/injection/view.h"
#include "engine/text/text.h"
#include "ui/kit/tabs/tab_type.h"
#include "ui/kit/theme.h"

namespace orbika::framework {
class ILoggerService;
}
namespace orbika::tutorial {
struct TutorialCrewTabSelectionSignal;
}

namespace orbika::ui {

// How a tab is painted in one of its two states.
struct TabLook {
    Color Background;
    Color TextColor;
    float TextSize = 42;

    static TabLook Active() { return {theme::kTabActive, theme::kText}; }
    static TabLook Inactive(float textSize = 42) { return {theme::kTabInactive, theme::kTextSecondary, textSize}; }
};

// One tab of a `TabsGroupView`. Its object also has a `Button`.
class TabView : public View {
public:
    struct Settings {
        ETabType Type{};
        Ref<Image> Background;
        Ref<Text> Title;
        Ref<Image> Icon;
        // Whether the width and font size, and the height, follow the state.
        bool IsResizable = true;
        bool IsResizableHeight = false;
        // Its place among its siblings while another is active, in a group that reorders them.
        int DefaultSibling = 0;
        Vec2 ActiveSize{445, 107};
        Vec2 InactiveSize{282, 99};
        TabLook Active = TabLook::Active();
        TabLook Inactive = TabLook::Inactive();
    };

    explicit TabView(Settings settings) : _settings(std::move(settings)) {}

    ETabType TabTypeId() const { return _settings.Type; }
    int DefaultSibling() const { return _settings.DefaultSibling; }
    bool IsActive() const { return _isActive; }

    void Activate();
    void Deactivate();
    void Click();
    Event<Ref<TabView>> OnActivation;

    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }
    void SetTabWidth(float size);
    void SetTabHeight(float size);
    void SetTabTitle(std::string_view text) { _settings.Title->SetText(text); }

private:
    void OnCreate() override;
    void Wear(const TabLook& look, Vec2 size);

    Inject<tutorial::TutorialCrewTabSelectionSignal> _crewTabSelectionSignal{this};
    Settings _settings;
    bool _isActive = false;
};

struct TabSelectionEventArgs {
    std::vector<ETabType> TabsToRefresh;
    Ref<TabView> SelectedTabView;
};

// A row of tabs of which one is active: the `TabView`s that are active below it when it is created.
class TabsGroupView : public View {
public:
    // With `changesSibling`, `ActivateTab` draws the active tab over the others.
    explicit TabsGroupView(bool changesSibling = false) : _changesSibling(changesSibling) {}

    // Activates the first tab.
    void Init();
    void ActivateTab(ETabType type);
    void DeactivateAllTabsExcept(const Ref<TabView>& tab);
    // Shows the listed tabs and hides the rest.
    void Redraw(const std::vector<ETabType>& tabIds);
    Event<Ref<TabView>> OnTabActivated;

    const std::vector<Ref<TabView>>& Tabs() const { return _tabs; }
    std::vector<Ref<TabView>> GetInactiveTabs() const;
    // -1 for a tab of another group.
    int GetTabIdx(const Ref<TabView>& tab) const;

private:
    void OnCreate() override { Initialize(); }
    bool Initialize();
    void OnTabActivationHandler(Ref<TabView> tab);

    Inject<framework::ILoggerService> _logger{this};
    bool _changesSibling;
    std::vector<Ref<TabView>> _tabs;
};

}  // namespace orbika::ui
