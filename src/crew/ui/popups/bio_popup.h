#pragma once

#include "crew/api/crew_windows.h"
#include "crew/ui/widgets/crew_views.h"
#include "crew/ui/widgets/scroll_snap_rect.h"
#include "engine/injection/command.h"
#include "ui/windows/window.h"

namespace orbika::kit {
struct Frame;
}
namespace orbika::ui {
class CrewSkillParametersSelectorAnimation;
class ProductivityAndCrewLevelUpAnimation;
}  // namespace orbika::ui
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::sdk {
class ICrewAnalyticsServiceProvider;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk

namespace orbika::crew {

class CrewAssignmentManager;
class CrewStation;
class IProductivityService;

// The card of one member: name, rarity, job, portrait, biography, needs, productivity and progression. The popups that
// act on a member are built on it.
class CrewBioPopup : public ui::BaseAnimatedOptionsWindow<CrewMemberWindowOptions> {
public:
    struct Widgets {
        Ref<Text> Name;
        Ref<Text> Rarity;
        Ref<Text> Bio;
        Ref<Text> Job;
        Ref<Image> SmallJobIcon;
        Ref<Image> BigJobIcon;
        Ref<CrewMemberIconView> Icon;
        Ref<CrewMemberParametersView> Parameters;
        Ref<CrewMemberProductivitySelectorView> Selector;
        Ref<ACrewProgressionView> Progression;
        // The module line of a member at work, and what stands for it otherwise.
        Ref<SceneObject> ModuleLine;
        Ref<Image> ModuleImage;
        Ref<Text> ModuleText;
        Ref<Text> UnassignedText;
        Ref<CrewProductivityView> Productivity;
        // The pages of the card, and their dots.
        Ref<ScrollSnapRect> Pager;
        // Room for what each kind of popup adds.
        Ref<SceneObject> Actions;
        // Filled on the second page.
        Ref<SceneObject> Details;
        // What celebrates a new level or rank.
        Ref<ui::CrewSkillParametersSelectorAnimation> SkillsAnimation;
        Ref<ui::ProductivityAndCrewLevelUpAnimation> CrewAnimation;
    };

    explicit CrewBioPopup(Widgets widgets) : _card(std::move(widgets)) {}
    static void Build(Ui root);

    // The layout of every popup of the family; the class goes on it afterwards.
    static kit::Frame BuildCard(Ui root, Widgets& widgets);

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void Subscribe();
    virtual void UnSubscribe();
    virtual void DrawCardInfo();
    virtual void UpdateProductivity();
    void UpdateParameters();

    // The member of this opening, which outlasts the options while the popup closes.
    const CrewMemberPtr& Member() const { return _member; }
    const Widgets& Card() const { return _card; }
    std::string TypeName() const;

    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ICrewProgressionManager> _progression{this};
    Inject<sdk::ICrewAnalyticsServiceProvider> _crewAnalytics{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<balance::ICurrencyBalance> _balance{this};

private:
    void SendPopupAnalytics();

    Widgets _card;
    CrewMemberPtr _member;
    std::string _openFrom;
};

// A member of the station: where it works, and what it brings there.
class HiredCrewBioPopupView : public CrewBioPopup {
public:
    using CrewBioPopup::CrewBioPopup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateProductivity() override;
    void SetProductivity();

    Inject<IProductivityService> _productivity{this};
};

// Opens the card of the member whom the tutorial shows.
class OpenCrewBioPopupCommand : public Command {
public:
    void Execute() override;

private:
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<CrewStation> _station{this};
};

// The job of a seat: pilots fly as astronauts; power and oxygen want scientists; every other module engineers.
ECrewMemberOccupation SeatJob(std::string_view moduleId, bool special);
// The module id under which a crew figure is shown, or none: only modules whose output the crew raise have one.
std::string FigureModuleId(std::string_view moduleId);
// The level of the station module behind a crew module; 0 without one.
int ModuleLevelOf(const CrewModulePtr& module);
// "Power Plant 2": a module's translated title and its number. The full title, which sentences name, stays on one
// line.
std::string ModuleTitle(framework::ILocalization& localization, std::string_view id, int index, bool full);

}  // namespace orbika::crew
