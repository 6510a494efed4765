#pragma once

#include "engine/routines/routine.h"
#include "ui/kit/tabs/tabs.h"

namespace orbika {
class Button;
}
namespace orbika::tutorial {
struct TutorialShuttlesTabSelectionSignal;
}

namespace orbika::ui {

class AlertView;

// One tab of a `ScalableTabsGroupView`. Its object also has a `Button` and a nested `Canvas`, and may hold an alert
// pin.
class ScalableTabView : public View {
public:
    static constexpr int kActiveSortingOrder = 63;
    static constexpr const char* kMarkerPrefix = "UIModuleWindowTab_";

    struct Settings {
        ETabType Type{};
        Ref<Image> Background;
        Ref<Text> Title;
        // The neighbour whose alert pin this tab would cover while it is active.
        Ref<ScalableTabView> RelativeTab;
        bool IsDefaultTab = false;
        TabLook Active = TabLook::Active();
        TabLook Inactive = TabLook::Inactive(36);
    };

    explicit ScalableTabView(Settings settings) : _settings(std::move(settings)) {}

    ETabType TabTypeId() const { return _settings.Type; }
    bool IsDefaultTab() const { return _settings.IsDefaultTab; }
    bool IsActive() const { return _isActive; }
    bool IsActiveSelf() const { return GetObject().IsActiveSelf(); }

    void Activate(Vec2 size);
    void Deactivate(Vec2 size, int sortingOrder);
    void Click() { OnTabSelectAction.Invoke(this); }
    Event<Ref<ScalableTabView>> OnTabSelectAction;

    // A hidden tab keeps its place in the row, and forgets its pin.
    void Show();
    void Hide();
    void ShowAlertPin();
    void HideAlertPin();
    void SetTabTitle(std::string_view text) { _settings.Title->SetText(text); }

private:
    void OnAttached() override;
    void OnCreate() override;
    void Wear(const TabLook& look, Vec2 size, int sortingOrder);
    void SetVisible(bool visible);
    Ref<RectTransform> RelativePin() const;
    Routine MoveRelativePinAside();

    Settings _settings;
    Ref<Button> _button;
    Ref<AlertView> _alertView;
    Vec2 _alertRectDefaultAnchoredPosition;
    RoutineHandle _pinMove;
    bool _isActive = false;
    bool _showAlert = false;
};

struct SelectTabEventArgs {
    std::vector<ETabType> TabsToRefresh;
    Ref<ScalableTabView> SelectedTabView;
};

// Tabs that share the screen's width, the active one larger and over its neighbours.
class ScalableTabsGroupView : public View {
public:
    static constexpr float kActiveTabProportion = 1.22f;
    static constexpr int kFirstInactiveSortingOrder = 61;

    bool IsInitialized() const { return !_tabs.empty(); }
    std::vector<ETabType> GetAvailableTabTypes() const;
    int VisibleTabs() const { return static_cast<int>(_cachedTabIds.size()); }

    // None of these raises the selection event. Only `SwitchToTab` deactivates the other tabs.
    void ShowTab(ETabType type);
    void ActivateTab(ETabType type) { ShowTab(type); }
    void SwitchToTab(ETabType type);
    void DeactivateAllTabsExcept(const Ref<ScalableTabView>& tab);
    // Shows the listed tabs and hides the rest.
    void Redraw(const std::vector<ETabType>& tabIds);

    void UpdateTabHeader(ETabType type, std::string_view text);
    void ShowPinAlert(ETabType type);
    void DisablePinAlert(ETabType type);

    // Raised when the player chooses a tab.
    Event<Ref<ScalableTabsGroupView>, SelectTabEventArgs> OnTabSelectionEvent;

private:
    void OnCreate() override;
    void OnTabSelectionHandler(Ref<ScalableTabView> tab);
    Ref<ScalableTabView> TabOf(ETabType type) const;

    InjectOptional<tutorial::TutorialCrewTabSelectionSignal> _crewTabSelectionSignal{this};
    InjectOptional<tutorial::TutorialShuttlesTabSelectionSignal> _shuttlesTabSelectionSignal{this};
    Inject<framework::ILoggerService> _logger{this};
    std::vector<Ref<ScalableTabView>> _tabs;
    std::vector<ETabType> _cachedTabIds;
    Vec2 _inactiveTabSize;
};

}  // namespace orbika::ui
