#pragma once

#include "crew/ui/hire/crew_pages.h"
#include "ui/kit/tabs/tabs.h"
#include "ui/windows/window.h"

namespace orbika::kit {
struct Frame;
}
namespace orbika::sdk {
class INavigationAnalyticsServiceProvider;
}
namespace orbika::ui {
struct TopScreenSignal;
}

namespace orbika::crew {

class BedsAssignmentManager;
class CrewService;

// The frame of the crew pages: the collection and the hire catalogue on two tabs, with the beds counter.
class CrewPagesWindow : public ui::BaseAnimatedOptionsWindow<HireWindowOptions> {
public:
    struct Widgets {
        Ref<ui::TabsGroupView> Tabs;
        Ref<HireContentView> HireTabContent;
        Ref<ListContentView> AllCrewTabContent;
        Ref<BedsCounterView> BedsCounter;
        Ref<ScrollView> Scroll;
    };
    explicit CrewPagesWindow(Widgets widgets) : _widgets(std::move(widgets)) {}

    void UpdateBedsCount();
    void TabActivationHandler(Ref<ui::TabView> tab);
    const Widgets& GetWidgets() const { return _widgets; }

protected:
    static Widgets BuildPages(Ui root, const kit::Frame& frame);
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The window of a seat: hires made from it take the seat in the options, and its list stands still during the
    // first lessons.
    virtual bool IsForASeat() const = 0;
    std::string TypeName() const { return std::string(WindowType().Name()); }

    Inject<BedsAssignmentManager> _beds{this};
    Inject<CrewStation> _station{this};
    Inject<CrewService> _crewService{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};
    Inject<ui::TopScreenSignal> _topScreen{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};

    Widgets _widgets;
    ui::ScrollRectPresets _scrollRectOriginalPresets;
    bool _hasOriginalPresets = false;
};

// Opened by the HUD: hires made here join the free crew.
class CrewCollectionPopup : public CrewPagesWindow {
public:
    using CrewPagesWindow::CrewPagesWindow;
    static void Build(Ui root);

private:
    bool IsForASeat() const override { return false; }
};

// The same pages for a seat: a hire made here takes it.
class AstronautsHireWindowView : public CrewPagesWindow {
public:
    using CrewPagesWindow::CrewPagesWindow;
    static void Build(Ui root);

private:
    bool IsForASeat() const override { return true; }
};

// A row of a list of members for hire, with its own hire button.
class HireMemberView : public View {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> Job;
        Ref<Text> Rarity;
        Ref<Image> CrewTypeImage;
        Ref<CrewMemberIconView> Icon;
        Ref<HireCrewMemberButtonView> HireButton;
    };
    explicit HireMemberView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetJobTitle(const std::string& jobTitle);
    void SetName(std::string_view name) { _widgets.Name->SetText(name); }
    void SetRarityText(std::string_view text) { _widgets.Rarity->SetText(text); }
    void SetRarityTextBgColor(Color color) { _widgets.CrewTypeImage->SetColor(color); }
    void SetAvatarIcon(Sprite sprite) { _widgets.Icon->SetIcon(std::move(sprite)); }
    void SetAvatarBackground(Sprite sprite) { _widgets.Icon->SetBackgroundSprite(std::move(sprite)); }
    void SetAvatarMask(Sprite sprite) { _widgets.Icon->SetAvatarMask(std::move(sprite)); }
    void SetAvatarFrame(Color color, Sprite sprite) { _widgets.Icon->SetFrame(color, std::move(sprite)); }
    const Ref<HireCrewMemberButtonView>& HireButton() const { return _widgets.HireButton; }

private:
    void OnCreate() override;

    Widgets _widgets;
};

// A list-style hire tab, which only holds or frees its scrolling; nothing fills it.
class CrewHireTabContentView : public View {
public:
    CrewHireTabContentView(Ref<ScrollView> scroll, Ref<SceneObject> listContent)
        : _scroll(std::move(scroll)), _listContent(std::move(listContent)) {}

    void HoldScroll() { HeldScroll().ApplyPresets(*_scroll); }
    void ReleaseScroll() { _scrollRectOriginalPresets.ApplyPresets(*_scroll); }
    void ClearContent();
    void SetCrewMemberPanel(HireMemberView& view, const CrewMember& member);

private:
    void OnCreate() override;
    void OnEnable() override;

    InjectOptional<tutorial::ITutorialServiceProvider> _tutorial{this};
    Ref<ScrollView> _scroll;
    Ref<SceneObject> _listContent;
    std::vector<Ref<HireMemberView>> _content;
    ui::ScrollRectPresets _scrollRectOriginalPresets;
};

// The HUD's crew button, which opens the collection.
class HireButtonView : public View {
public:
    explicit HireButtonView(Ref<Button> hireButton) : _hireButton(std::move(hireButton)) {}

    void OnHireButtonClick(Callback<> action);
    void RemoveListener(const Callback<>& action) { _hireButton->OnClick.Remove(action); }

private:
    Ref<Button> _hireButton;
    Callback<> _action;
};

class HireButtonMediator : public View {
public:
    explicit HireButtonMediator(Ref<HireButtonView> view) : _view(std::move(view)) {}

    void OpenWindow();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    Inject<ui::OpenWindowSignal> _openWindow{this};
    Ref<HireButtonView> _view;
    ui::WindowRequestPtr _windowRequest;
    Callback<> _action;
};

}  // namespace orbika::crew
