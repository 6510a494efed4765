/*
 * Builds the bio card of a crew member and fills it when the popup is enabled. BuildCard lays out
 * the widgets and returns the frame without a window class, so that derived popups can put their
 * own class on the same layout. OnEnable stores the member first, draws from it, then subscribes
 * to its needs and level; OnDisable undoes those subscriptions. The hired variant adds the
 * workplace and productivity figures on top, and overrides UpdateProductivity so that a new level
 * refreshes them too. The tutorial command opens a card for one fixed member.
 */
#include "crew/ui/popups/bio_popup.h"

#include "balance/api/currencies.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "crew/api/productivity.h"
#include "engine/canvas/canvas_particles.h"
#include "engine/data/format.h"
#include "engine/data/strings.h"
#include "engine/drawing/effects/particle_settings.h"
#include "platform/log.h"
#include "sdk/api/crew_analytics.h"
#include "sdk/api/menu_analytics.h"
#include "station/api/module.h"
#include "tutorial/api/lesson_props.h"
#include "ui/kit/animations/level_up_effects.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {

// The special flag outranks the module id: "power" with special set gives Astronaut, "power"
// without it gives Scientist, and "mining" without it falls through to Engineer.
ECrewMemberOccupation SeatJob(std::string_view moduleId, bool special) {
    if (special) return ECrewMemberOccupation::Astronaut;
    if (moduleId == "power" || moduleId == "oxygen") return ECrewMemberOccupation::Scientist;
    return ECrewMemberOccupation::Engineer;
}

// The four ids are matched exactly; any other id yields an empty string, which SetProductivity
// passes on to the view as it is.
std::string FigureModuleId(std::string_view moduleId) {
    const bool hasFigure = moduleId == "power" || moduleId == "oxygen" || moduleId == "mining" || moduleId == "food";
    return hasFigure ? std::string(moduleId) : std::string();
}

int ModuleLevelOf(const CrewModulePtr& module) { return module && module->Model() ? module->Model()->Level() : 0; }

// The index counts from zero and the shown number from one, so index 1 reads as 2. In the full
// form the spaces, including the one before the number, become no-break spaces, which is what
// stops a sentence from wrapping inside the title.
std::string ModuleTitle(framework::ILocalization& localization, std::string_view id, int index, bool full) {
    const ModuleDataFactory::ModuleData data = ModuleDataFactory::GetData(id);
    if (!full) return Format("{0} {1}", localization.GetTranslation(data.title), index + 1);
    return ReplaceAll(Format("{0} {1}", localization.GetTranslation(data.titleFull), index + 1), " ", kNoBreakSpace);
}

namespace {

ParticleSystem& Sparkles(Ui parent) {
    return CanvasParticles::Add(parent.Child("Sparkles").Stretch(0).GetObject(), ParticlePresets::StarBurst());
}

// Needs Selector and Rarity already set in the widgets, because both are dereferenced here without
// a check. BuildCard therefore calls it after the facts and the needs page are built.
void AddGrowthEffects(CrewBioPopup::Widgets& widgets, UiNode<CrewMemberIconView> portrait) {
    const Template streak{"Streak", [](SceneObject& root) {
                              const Ui item = Ui(root).Size(120, 40);
                              item.Add<ui::CrewSkillParametersLevelUpMovedItem>(
                                  item, item.Picture(kit::art::kGlow, theme::kTextGood.WithAlpha(0.7f)).Stretch(0));
                          }};
    ui::CrewSkillParametersSelectorAnimation::Animations skills;
    SceneObject& selector = widgets.Selector->GetObject();
    for (SceneObject* cell : selector.Children()) {
        // Inactive children are searched as well, so a cell whose text is hidden while the card is
        // being built still gets its animation.
        Ref<Text> figure = cell->GetComponentInChildren<Text>(Search::IncludeInactive);
        skills.push_back(
            Ui(*cell).Add<ui::CrewSkillParametersLevelUpAnimation>(ui::CrewSkillParametersLevelUpAnimation::Settings{
                streak, Sparkles(Ui(*cell)), figure, figure->GetObject(), Vec2{0, 0}}));
    }
    widgets.SkillsAnimation = Ui(selector).Add<ui::CrewSkillParametersSelectorAnimation>(skills, skills);
    // The animation works on the portrait's own icon and background, not on copies, so it moves
    // with whatever member the portrait shows.
    const CrewMemberIconView::Widgets& icon = portrait->GetWidgets();
    widgets.CrewAnimation =
        portrait.Add<ui::ProductivityAndCrewLevelUpAnimation>(ui::ProductivityAndCrewLevelUpAnimation::Settings{
            portrait.GetObject(), Sparkles(portrait), widgets.Rarity, widgets.Rarity->GetObject(), Sparkles(portrait),
            icon.Icon, icon.Background});
}

}  // namespace

// Fills the widgets and returns the frame, but adds no window component. Callers must run it
// before they read widgets.Actions or hand the widgets to AddWindow.
kit::Frame CrewBioPopup::BuildCard(Ui root, Widgets& widgets) {
    constexpr float kPortrait = 250;
    constexpr float kPagerHeight = 330;
    const kit::Frame popup = ui::PopupFrame(root, {});
    widgets.Name = popup.Title;

    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap, Anchor::kLeft);
    const auto portrait = Portrait(intro).Size(kPortrait);
    widgets.Icon = portrait;
    widgets.SmallJobIcon = kit::Icon(portrait, {}, 72).At(Anchor::kBottomLeft, -6, -6);
    const Ui facts = intro.Child("Facts").Grow().Column(theme::kGapSmall);
    widgets.Rarity = kit::Label(facts, {}, theme::kHeading);
    widgets.Rarity->SetAlign(TextAlign::Left);
    const Ui job = facts.Child("Job").Row(theme::kGapSmall, Anchor::kLeft).Height(64);
    widgets.BigJobIcon = kit::Icon(job, {}, 64);
    widgets.Job = kit::Label(job, {}, theme::OneLine(38, FontWeight::Medium), theme::kTextSecondary);
    // The module line, the unassigned text and the productivity line start hidden. The base card
    // leaves them so; HiredCrewBioPopupView shows them once it knows where the member works.
    const Ui module = facts.Child("Module").Row(theme::kGapSmall, Anchor::kLeft).Height(64).Hidden();
    widgets.ModuleLine = module.GetObject();
    widgets.ModuleImage = kit::Icon(module, {}, 56);
    widgets.ModuleText = kit::Label(module, {}, theme::OneLine(36));
    widgets.UnassignedText = kit::Caption(facts, {}, TextAlign::Left).Hidden();

    const kit::Scroll pages = kit::ScrollRow(popup.Body, kPagerHeight, 0);
    // Without inertia the row does not glide on after a drag, which leaves settling on a page to
    // the ScrollSnapRect added below.
    pages.View->Inertia = false;
    const Ui needsPage = pages.Items.Child("NeedsPage").Column(theme::kGapSmall).Height(kPagerHeight);
    widgets.Parameters = NeedsPanel(needsPage);
    widgets.Selector = ProductivitySelector(needsPage);
    const Ui bioPage = pages.Items.Child("BioPage").Column(theme::kGap).Height(kPagerHeight);
    const auto bioPanel = kit::Well(bioPage).Column(theme::kGap).Pad(theme::kPadding).Grow();
    widgets.Bio = kit::Body(bioPanel, {}, TextAlign::Left);
    widgets.Details = bioPanel.Child("Details").Column(theme::kGapSmall).GetObject();
    const PageDots dots = AddPageDots(popup.Body);
    // One dot for each page built above, needs and biography. A further page needs a further dot
    // here.
    AddPageDot(dots.Dots);
    AddPageDot(dots.Dots);
    // Both states use the same circle sprite, so the sprite alone does not tell which page is
    // selected.
    widgets.Pager = pages.View.GetObject().AddComponent<ScrollSnapRect>(
        Ref<ScrollView>(pages.View), ScrollSnapRect::Settings{.UnselectedPage = kit::art::kCircle,
                                                              .SelectedPage = kit::art::kCircle,
                                                              .PageSelectionIcons = dots.Dots,
                                                              .DotsBehaviour = dots.Behaviour});

    widgets.Progression = ProgressionPanel(popup.Body);
    AddGrowthEffects(widgets, portrait);
    const auto productivity = ProductivityLine(popup.Body).Hidden();
    // The needs lesson lights these up while it tells how levels raise productivity.
    tutorial::AddProductivityArrows(productivity, "UICrewProductivityArrows");
    widgets.Productivity = productivity;
    // An empty column at the foot of the card. Derived popups put their buttons here, and so below
    // everything the base card shows.
    widgets.Actions = popup.Body.Child("Actions").Column(theme::kGapSmall).GetObject();
    return popup;
}

void CrewBioPopup::Build(Ui root) {
    Widgets widgets;
    const kit::Frame popup = BuildCard(root, widgets);
    ui::AddWindow<CrewBioPopup>(root, popup, widgets);
}

// The name comes from WindowType(), and the navigation events append ":OPEN" or ":CLOSE" to it.
std::string CrewBioPopup::TypeName() const { return std::string(WindowType().Name()); }

// _member has to be set before anything else, since the drawing, subscribing and analytics calls
// below all dereference it. Derived popups call this version before they use Member(). Name is set
// without a null check and so must exist in the layout, while the other widgets are optional here.
void CrewBioPopup::OnEnable() {
    BaseWindow::OnEnable();
    _member = Options()->CrewMember;
    _openFrom = Options()->OpenFrom;
    const CrewMember& member = *_member;

    _card.Name->SetText(ToUpper(member.Name));
    DrawCardInfo();
    if (_card.Job) _card.Job->SetText(_localization->GetTranslation(CrewMemberExtender::GetJobTitle(member)));
    const Sprite job = JobSpriteCollection::GetJobSprite(member.Occupation);
    if (_card.SmallJobIcon) _card.SmallJobIcon->SetSprite(job);
    if (_card.BigJobIcon) _card.BigJobIcon->SetSprite(job);
    if (_card.Selector) _card.Selector->SelectProductivityValue(member, *_progression);
    const RarityData rarity = RarityCollection::GetRarityData(member.Rarity);
    if (_card.Rarity) {
        _card.Rarity->SetText(_localization->GetTranslation(rarity.nameLocKey));
        _card.Rarity->SetColor(rarity.color);
    }
    if (_card.Icon) _card.Icon->ShowMember(member);
    if (_card.Bio) _card.Bio->SetText(_localization->GetTranslation(member.Bio));
    // Page 0 is the needs page, so an opening starts there and not on the biography.
    if (_card.Pager) _card.Pager->Initialize(0);
    // The needs report only changes, so the first values have to be drawn by hand.
    UpdateParameters();
    Subscribe();
    _analytics->OnNavigationEvent(TypeName() + ":OPEN");
    SendPopupAnalytics();
}

// Unsubscribing goes through _member, which is why the pointer is kept and not cleared on closing.
void CrewBioPopup::OnDisable() {
    UnSubscribe();
    _analytics->OnNavigationEvent(TypeName() + ":CLOSE");
    WithOptions::OnDisable();
}

void CrewBioPopup::Subscribe() {
    for (Parameter* need : _member->Needs()) need->OnCurrentValueChanged.Add(this, &CrewBioPopup::UpdateParameters);
    // The lambda calls UpdateProductivity virtually, so a hired member's popup recalculates its
    // seat figures on a new level as well as the selector.
    _member->OnLevelIncreased.Add(this, [this] {
        DrawCardInfo();
        UpdateProductivity();
    });
}

void CrewBioPopup::UnSubscribe() {
    for (Parameter* need : _member->Needs()) need->OnCurrentValueChanged.Remove(this, &CrewBioPopup::UpdateParameters);
    // The level handler is a lambda and cannot be named again for Remove, so everything this
    // object registered on the event is dropped at once.
    _member->OnLevelIncreased.RemoveAll(this);
}

// Runs on opening and again on a level gain, so DiscoverCrew is called both times; it is part of
// drawing, not a one-off step.
void CrewBioPopup::DrawCardInfo() {
    _member->DiscoverCrew();
    if (_card.Progression) _card.Progression->Draw(*_member, *_progression, false);
}

void CrewBioPopup::UpdateProductivity() {
    if (_card.Selector) _card.Selector->SelectProductivityValue(*_member, *_progression);
}

// Redraws needs and morale from the member's current state. The deceased look is applied last,
// after the values are written, so that it is not overdrawn by them. For a living member the
// portrait's materials are reset first, which lets a card leave the deceased look if it is redrawn
// after a revival.
void CrewBioPopup::UpdateParameters() {
    const CrewMember& member = *_member;
    if (member.IsAlive() && _card.Icon) _card.Icon->ResetMaterials();
    if (_card.Parameters) {
        _card.Parameters->SetParameters(member);
        _card.Parameters->SetMorale(member);
    }
    if (!member.IsAlive()) {
        if (_card.Icon) _card.Icon->SetDeceasedState();
        if (_card.Parameters) _card.Parameters->SetDeceasedState();
    }
}

// Reports whether the member could rank up and level up at this moment. Each answer is "maxed",
// "true" or the reasons against it: with 3 cards of 10 and 200 soft currency against a price of
// 500, rankUp becomes "lack_cards & lack_sc".
void CrewBioPopup::SendPopupAnalytics() {
    const CrewMember& member = *_member;
    const double soft = _balance->GetCurrency<balance::SoftCurrency>().Amount();
    std::string rankUp = "maxed";
    if (!_progression->IsRankMaxed(member.Rarity, member.CurrentRank)) {
        int cards = 0;
        double price = 0;
        // A failed lookup sets the need to 0 cards, so a member with no cards is not reported as
        // lacking any.
        if (!_progression->TryGetCardsAmountForRankUp(member.Rarity, member.CurrentRank, cards)) cards = 0;
        _progression->TryGetRankUpPrice(member.Rarity, member.CurrentRank, price);
        std::vector<std::string> reasons;
        if (member.CardAmount < cards) reasons.emplace_back("lack_cards");
        if (price > soft) reasons.emplace_back("lack_sc");
        rankUp = reasons.empty() ? "true" : Join(reasons, " & ");
    }
    std::string levelUp = "maxed";
    if (member.CurrentLevel < _progression->GetMaxLevel(member.Rarity)) {
        double price = 0;
        _progression->TryGetLevelUpPrice(member.Rarity, member.CurrentLevel, price);
        std::vector<std::string> reasons;
        // The rank can stop a member below the limit of its rarity. With a rarity limit of 50 and
        // a rank limit of 10, a member at level 10 gets "rank_cap", while one at level 50 stays
        // "maxed".
        if (member.CurrentLevel == _progression->GetMaxLevelByRank(member.Rarity, member.CurrentRank)) {
            reasons.emplace_back("rank_cap");
        }
        if (price > soft) reasons.emplace_back("lack_sc");
        levelUp = reasons.empty() ? "true" : Join(reasons, " & ");
    }
    const auto [id, index] = _assignments->GetCrewMemberAssignmentData(_member);
    const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(_member);
    // The index goes out as stored, counted from zero: "power" with index 1 is sent as "power_1",
    // though ModuleTitle would show the number 2. Without a module the level is 0 and the place
    // "off_station".
    _crewAnalytics->OnCrewPopup(member.Id, member.CurrentRank, member.CurrentLevel, EnumName(member.Rarity),
                                module ? "assigned" : "off_station", _openFrom, rankUp, levelUp, id,
                                Format("{0}_{1}", id, index), ModuleLevelOf(module));
}

// The base call comes first because it sets Member(). After that exactly one of the module line
// and the unassigned text is made visible, and both are set explicitly, so the result does not
// depend on an earlier opening.
void HiredCrewBioPopupView::OnEnable() {
    CrewBioPopup::OnEnable();
    const auto [id, index] = _assignments->GetCrewMemberAssignmentData(Member());
    const bool isAssigned = id != kUnassigned;
    const Widgets& card = Card();
    if (isAssigned) {
        card.ModuleText->SetText(ModuleTitle(*_localization, id, index, false));
        card.ModuleImage->SetSprite(ModuleDataFactory::GetData(id).sprite);
    } else {
        const bool isAway = Member()->CurrentState == CrewMemberState::InExpedition;
        card.UnassignedText->SetText(
            _localization->GetTranslation(isAway ? "Menus/label_astronaut_is_occupied_in_expedition"
                                                 : "Menus/label_astronaut_isnt_assigned_to_station"));
    }
    card.UnassignedText->GetObject().SetActive(!isAssigned);
    card.ModuleLine->SetActive(isAssigned);
    card.Productivity->GetObject().SetActive(true);
    SetProductivity();
    // A second handler on the same events the base class already listens to: the base redraws the
    // needs, this one the productivity. It needs its own removal in OnDisable.
    for (Parameter* need : Member()->Needs())
        need->OnCurrentValueChanged.Add(this, &HiredCrewBioPopupView::SetProductivity);
}

void HiredCrewBioPopupView::OnDisable() {
    for (Parameter* need : Member()->Needs()) {
        need->OnCurrentValueChanged.Remove(this, &HiredCrewBioPopupView::SetProductivity);
    }
    CrewBioPopup::OnDisable();
}

void HiredCrewBioPopupView::UpdateProductivity() {
    SetProductivity();
    CrewBioPopup::UpdateProductivity();
}

// Without a module both figures are 0 and the module id is empty. With one, the seat's job, not
// the member's occupation, goes into the calculation: a member in "oxygen" is measured as a
// Scientist, or as an Astronaut if the options mark the seat special.
void HiredCrewBioPopupView::SetProductivity() {
    const CrewModulePtr module = _assignments->GetCrewMemberAssignmentModule(Member());
    const ECrewMemberOccupation job =
        module ? SeatJob(module->Id, Options() && Options()->SpecialCrewMember) : ECrewMemberOccupation::Astronaut;
    const float total = module ? _productivity->GetCrewMemberTotalProductivity(*Member(), job, true) : 0;
    const float morale = module ? _productivity->GetMoraleProductivity(*Member(), job) : 0;
    const Widgets& card = Card();
    // The service's figures are divided by 100 for the view, so 125 is passed as 1.25. The morale
    // bonus below is scaled in the same way, but the morale itself is passed unscaled.
    card.Productivity->SetProductivityData(total / 100, module ? FigureModuleId(module->Id) : "");
    card.Productivity->SetMoraleProductivityBonus(morale / 100, CrewMemberExtender::GetMorale(*Member()));
}

// Looks the member up before touching any window, so a missing member is logged and leaves the
// screen as it was. Only then are the windows on all layers closed and the card opened.
void OpenCrewBioPopupCommand::Execute() {
    const CrewMemberPtr member = _station->GetCrewById("049");
    if (!member) {
        Log::Error("Member with id: 049 not found");
        return;
    }
    _closeWindow->Dispatch(ui::WindowLayers::All);
    // Forced: a window that is still closing on the layer would otherwise turn the request away.
    _openWindow->Open<UpgradableCrewPopupView>(
        {.WindowOptions = MemberOptions(member, "Tutorial"), .QueueOptions = ui::QueueOptions::Force});
}

}  // namespace orbika::crew
