/*
 * Builds and drives two pages of crew cards: a pager of members for hire, and a scrolling
 * collection of owned and uncollected members. Builder functions lay out the widgets and hand them
 * to a view, which fills them when it is enabled and maps each card back to its member for clicks.
 * The hire page remakes its cards on opening, after a hire and after a paid renewal. The
 * collection queues its cards behind empty cells, makes the first screenful at once and leaves the
 * rest, then the portraits, to a routine. That queue is cleared before each refill, so positions
 * in it hold only until the next clear.
 */
#include "crew/ui/hire/crew_pages.h"

#include "balance/api/currencies.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_signals.h"
#include "crew/api/crew_station.h"
#include "crew/api/purchase_catalogue.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/data/format.h"
#include "engine/data/numbers.h"
#include "framework/format/string_formatter.h"
#include "sdk/api/balance_helper.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/kit/kit.h"
#include "ui/kit/meshes_ahead.h"

namespace orbika::crew {
namespace {

// Shared by the grids of the collection and by the count of first cards in
// ListContentView::OnEnable, so that the count comes to whole rows.
constexpr int kColumns = 3;
// The height also serves to work out how many rows fill the window, so a change here changes how
// many cards the page makes in its first frame.
constexpr Vec2 kListCard{300, 480};
constexpr Vec2 kLockedCard{300, 330};
constexpr float kHireCardWidth = 660;

// A game without the tutorial service counts as past the tutorial, so the pages are not held
// there.
bool IsMainTutorialOver(const InjectOptional<tutorial::ITutorialServiceProvider>& tutorial) {
    return !tutorial || tutorial->IsMainTutorialsCompleted();
}

// Removes the object at once instead of later in the frame. The callers go on to count children or
// place new ones by sibling index, and an object still waiting to go would upset both.
void DestroyNow(SceneObject& object) { object.DestroyImmediate(); }

// An empty cell of a grid of cards.
Ref<SceneObject> KeepPlace(SceneObject& grid) { return Ref<SceneObject>(Ui(grid).Child("Pending").GetObject()); }

void BuildHireCard(Ui parent) {
    const auto card = kit::Card(parent).Named("HireCard").Size(kHireCardWidth, 860);
    const auto button = kit::Pressable(card);
    const Ui column = card.Child("Column").Stretch(0).Column(theme::kGapSmall, Anchor::kTop).Pad(theme::kGap);
    HireCrewCard::Widgets widgets;
    widgets.Button = button;
    widgets.SelectionWire =
        card.Picture(kit::art::kRounded, theme::kGreen.WithAlpha(0.3f)).Named("Hired").Stretch(0).Hidden().GetObject();
    widgets.Name = kit::Title(column);
    widgets.Rarity = kit::Label(column, {}, theme::kHeading);
    const auto portrait = Portrait(column).Size(360);
    widgets.Icon = portrait;
    const Ui job = column.Child("Job").Row(theme::kGapSmall, Anchor::kCenter).Height(64);
    widgets.JobIcon = kit::Icon(job, {}, 60);
    widgets.Job = kit::Label(job, {}, theme::OneLine(38, FontWeight::Medium), theme::kTextSecondary);
    widgets.Selector = ProductivitySelector(column);
    const auto price = kit::Pill(column).Named("Price").Height(96);
    // The pill lies over the card, whose button covers the whole of it; without this the pill
    // would catch the taps meant for the card.
    price->SetRaycastTarget(false);
    widgets.PriceBackground = price;
    // Price, face and "hired" share this row. SetDefaultState and SetHiredState switch them, so
    // the pill shows either the price or the other two.
    const Ui line = price.Child("Line").Stretch(0).Row(theme::kGapSmall, Anchor::kCenter);
    widgets.Price = kit::Label(line, {}, theme::OneLine(44));
    widgets.Emoji = kit::Icon(line, MoraleSpriteCollection::GetMoraleSprite(1), 60).Hidden().GetObject();
    widgets.HiredText =
        kit::Label(line, kit::Term("Crew/hired"), theme::OneLine(44), theme::kTextGood).Hidden().GetObject();
    // Added last, because the view takes its own copy of the widgets in its constructor: a
    // reference filled in after this line would not reach it.
    card.Add<HireCrewCard>(widgets);
}

void BuildListCard(Ui parent) {
    const auto card = kit::Card(parent).Named("CrewCard");
    const auto button = kit::Pressable(card);
    const Ui column = card.Child("Column").Stretch(0).Column(8, Anchor::kTop).Pad(16);
    ListCrewCard::Widgets widgets;
    widgets.Button = button;
    const auto portrait = Portrait(column).Size(230);
    widgets.Icon = portrait;
    widgets.JobImage = kit::Icon(portrait, {}, 64).At(Anchor::kTopLeft, -8, 8);
    widgets.MoraleImage = kit::Icon(portrait, {}, 60).At(Anchor::kTopRight, 8, 8);
    widgets.AlertView = kit::Icon(portrait, "UI/Icons/ui_icn_tombstone", 110).At(Anchor::kCenter).Hidden().GetObject();
    const auto isNew = kit::Pill(portrait).Named("New").At(Anchor::kBottom, 0, -10).Size(130, 52).Hidden();
    kit::Label(isNew, kit::Term("Crew/new"), theme::OneLine(30), theme::kTextGold).Stretch(0);
    widgets.NewCrew = isNew.GetObject();
    widgets.InExpedition =
        kit::Icon(portrait, "UI/Icons/ui_icn_expedition", 60).At(Anchor::kBottomRight, 8, -8).Hidden().GetObject();
    widgets.Name = kit::Label(column, {}, theme::OneLine(32));
    // Room for the top level beside every star and the trophy of the top rank.
    const Ui levelRow = column.Child("Level").Row(4, Anchor::kCenter).Height(40);
    widgets.Level = kit::Label(levelRow, {}, theme::OneLine(30), theme::kTextSecondary);
    widgets.Ranks = RankStars(levelRow.Child("Ranks").Row(0, Anchor::kCenter).FitWidth(), 28);
    widgets.MaxRank = kit::Icon(levelRow, "UI/Icons/ui_icn_trophy", 32).Hidden().GetObject();
    // CardsBar returns the bar and hands its label back through this reference, so the label can
    // be stored only after the call.
    Ref<Text> cardsText;
    widgets.CardsProgression = CardsBar(column, cardsText);
    widgets.CardsAmount = cardsText;
    const Ui health = column.Child("Health").Row(6, Anchor::kLeft).Height(44);
    kit::Icon(health, "UI/Icons/ui_icn_health", 40);
    const auto bar = GlidingBar(health, theme::kRed, 34).Grow();
    widgets.HealthProgress = bar;
    widgets.HealthAmount = kit::BarLabel(bar);
    card.Add<ListCrewCard>(widgets);
}

void BuildLockedCard(Ui parent) {
    const auto card = kit::Card(parent).Named("LockedCard");
    // At 0.55 alpha the background shows through, which sets the uncollected apart from the solid
    // cards above them.
    card->SetColor(Color::White().WithAlpha(0.55f));
    const auto button = kit::Pressable(card);
    const Ui column = card.Child("Column").Stretch(0).Column(8, Anchor::kTop).Pad(16);
    LockedCrewCard::Widgets widgets;
    widgets.Button = button;
    const auto portrait = Portrait(column).Size(230);
    widgets.Icon = portrait;
    widgets.JobImage = kit::Icon(portrait, {}, 64).At(Anchor::kTopLeft, -8, 8);
    // The lock and the caption below are the same for every uncollected member, so they are not
    // kept in the widgets.
    kit::Icon(portrait, "UI/Icons/ui_icn_lock", 80).At(Anchor::kCenter);
    kit::Label(column, kit::Term("Crew/not_collected"), theme::OneLine(30), theme::kTextSecondary);
    card.Add<LockedCrewCard>(widgets);
}

}  // namespace

ui::ScrollRectPresets HeldScroll() {
    // No overshoot past the ends, no glide after a drag and no movement from the wheel.
    return {.MovementType = ScrollView::Movement::Clamped, .DecelerationRate = 0, .ScrollSensitivity = 0};
}

// Hire cards

void HireCrewCard::OnCreate() {
    // The card relays its button's click with itself as the argument, so that the page can look up
    // the member. A hired card stays in place but swallows the click.
    _widgets.Button->OnClick.Add(this, [this] {
        if (_isClickable) OnClick.Invoke(Ref<HireCrewCard>(this));
    });
}

void HireCrewCard::SetCrewData(const CrewMember& member, framework::ILocalization& localization,
                               const ICrewProgressionManager& progression) {
    SetMarker(_widgets.Button->GetObject(), "UICrewBio_" + member.Id);
    // The other markers inside the card carry a common tag, which the member's id makes unique
    // among the cards. The button is left out because SetMarker has just given it a full tag. The
    // ending is checked so that a second call for the same member adds nothing: with id "7",
    // "Price_" becomes "Price_7" and then stays so.
    for (const Ref<tutorial::PointerMarkerView>& marker :
         GetObject().GetComponentsInChildren<tutorial::PointerMarkerView>(Search::IncludeInactive)) {
        if (&marker->GetObject() != &_widgets.Button->GetObject() && !marker->Tag.ends_with(member.Id))
            marker->Tag += member.Id;
    }
    _widgets.Name->SetText(member.Name);
    _widgets.Icon->ShowMember(member);
    const RarityData rarity = RarityCollection::GetRarityData(member.Rarity);
    _widgets.Rarity->SetText(localization.GetTranslation(rarity.nameLocKey));
    _widgets.Rarity->SetColor(rarity.color);
    _widgets.Selector->SelectProductivityValue(member, progression);
    _widgets.Job->SetText(localization.GetTranslation(CrewMemberExtender::GetJobTitle(member)));
    _widgets.JobIcon->SetSprite(JobSpriteCollection::GetJobSprite(member.Occupation));
    _widgets.Price->SetText(Format("<sprite=\"ui_icn_sc\" index=0> {0}",
                                   framework::ModifiedStringFormatter::ToIdleFormat(member.Price, true, 1, 3, true)));
}

// Sets each part that SetHiredState changes, so the two may be called in any order and any number
// of times on one card.
void HireCrewCard::SetDefaultState() {
    _widgets.Price->GetObject().SetActive(true);
    _widgets.PriceBackground->SetColor(Color::White());
    _widgets.HiredText->SetActive(false);
    _widgets.SelectionWire->SetActive(false);
    _widgets.Emoji->SetActive(false);
    _isClickable = true;
}

void HireCrewCard::SetHiredState() {
    _widgets.Price->GetObject().SetActive(false);
    _widgets.PriceBackground->SetColor(theme::kGreen);
    _widgets.HiredText->SetActive(true);
    _widgets.SelectionWire->SetActive(true);
    _widgets.Emoji->SetActive(true);
    _isClickable = false;
}

// The hire page

UiNode<HireContentView> HirePage(Ui parent) {
    const Ui root = parent.Child("HirePage").Stretch(0).Column(theme::kGap, Anchor::kTop);
    HireContentView::Widgets widgets;
    const Ui header = root.Child("Header").Row(theme::kGap, Anchor::kCenter).Height(theme::kButtonHeight);
    widgets.Header = header.GetObject();
    const auto timer =
        kit::Pill(header).Named("Timer").Height(80).Row(theme::kGapSmall, Anchor::kCenter).Pad(24, 0).FitWidth();
    kit::Icon(timer, "UI/Icons/ui_icn_clock", 52);
    kit::Label(timer, kit::Term("Crew/next_crew"), theme::OneLine(32, FontWeight::Medium), theme::kTextSecondary);
    const auto time = kit::Number(timer);
    widgets.Timer = timer.Add<TimerView>(time);
    const auto refresh =
        kit::PriceButton(header, "UI/Icons/ui_icn_hc", kit::Term("Crew/new_crew_now"), kit::ButtonColor::Violet)
            .Named("Refresh");
    widgets.RefreshButton = refresh.Add<SimpleHCButton>(refresh);

    // On a tall screen the cards stand in the middle of the room below the header.
    root.Spacer();
    const kit::Scroll pages = kit::ScrollRow(root, 900, 0);
    // The pager brings the pages to rest, and the view's own glide would pull against it.
    pages.View->Inertia = false;
    widgets.Scroll = pages.View;
    widgets.Cards = pages.Items.GetObject();
    const PageDots dots = AddPageDots(root);
    // Starts hidden and takes the room of the cards; ShowCatalogue shows either this or the
    // header, cards and dots.
    const auto everyone =
        kit::Well(root).Named("EveryoneHired").Column(theme::kGap, Anchor::kCenter).Pad(theme::kPadding).Hidden();
    kit::Icon(everyone, "UI/Icons/ui_icn_crew_max", 160);
    kit::Heading(everyone, kit::Term("Crew/everyone_hired_title"));
    kit::Body(everyone, kit::Term("Crew/everyone_hired"));
    widgets.EveryoneHired = everyone.GetObject();
    root.Spacer();
    widgets.Dots = dots.Dots;
    // The pager takes the row of dots in its settings, so the dots are made before it. The row is
    // empty here: PopulateContent adds a dot for each card and then initializes the pager.
    widgets.Pager = pages.View.GetObject().AddComponent<ScrollSnapRect>(
        Ref<ScrollView>(pages.View), ScrollSnapRect::Settings{.UnselectedPage = kit::art::kCircle,
                                                              .SelectedPage = kit::art::kCircle,
                                                              .PageSelectionIcons = dots.Dots,
                                                              .DotsBehaviour = dots.Behaviour});
    return root.Add<HireContentView>(widgets);
}

void HireContentView::OnCreate() {
    _widgets.RefreshButton->SetButtonAction(Callback<>(this, &HireContentView::RefreshButtonClickHandler));
}

void HireContentView::Start() {
    // Only one of the two sources is listened to. Neither is dropped in OnDisable, so a hire can
    // be reported while the page is off; RedrawContent ignores it then, and the next OnEnable
    // shows the catalogue anew.
    if (_hireSelection) _hireSelection->AddListener(this, &HireContentView::RedrawContent);
    // Without the tutorial's signal the page would miss the hire; a second redraw in a frame changes nothing.
    else
        _crewService->OnCrewHired.Add(this, &HireContentView::RedrawContent);
}

void HireContentView::OnEnable() {
    // Set before anything else, because SetRefreshButtonStatus and RefreshButtonClickHandler do
    // nothing without it.
    _hardCurrency = &_balance->GetCurrency<balance::HardCurrency>();
    _hardCurrency->OnAmountChange.Add(this, &HireContentView::SetRefreshButtonStatus);
    _widgets.RefreshButton->SetPrice(orbika::ToString(_catalogue->ForceRefreshCost()));
    SetRefreshButtonStatus();
    _openStatus->Dispatch(true);
    OnTimerUpdateHandler();
    _catalogue->OnTimeChanged.Add(this, &HireContentView::OnTimerUpdateHandler);
    ShowCatalogue();
    // Until the main tutorial is over the pages can't be dragged, so the card that a lesson points
    // at stays in view.
    _widgets.Scroll->Horizontal = IsMainTutorialOver(_tutorial);
    // The cards are in place, for a lesson that points at one.
    if (_pageOpened) _pageOpened->Dispatch();
}

// Drops what OnEnable added, so that opening the page again does not leave two listeners. The seat
// is forgotten as well: the window has to set the module and the member to replace again for the
// next opening, or a later hire would be tied to an old seat.
void HireContentView::OnDisable() {
    if (_hardCurrency) _hardCurrency->OnAmountChange.Remove(this, &HireContentView::SetRefreshButtonStatus);
    _catalogue->OnTimeChanged.Remove(this, &HireContentView::OnTimerUpdateHandler);
    _openStatus->Dispatch(false);
    CrewModule = nullptr;
    CrewMemberForReplacement = nullptr;
}

// Destroys the cards, their pages and the dots, and empties the map that clicks are looked up in.
// A card that is already gone is skipped, since its reference then tests false.
void HireContentView::ClearContent() {
    for (auto& [card, member] : _cards) {
        if (!card) continue;
        card->OnClick.RemoveAll(this);
        // The card's page goes with it.
        DestroyNow(*card->GetObject().Parent());
    }
    _cards.clear();
    // At once, so that the pager counts the new dots only.
    while (_widgets.Dots->ChildCount() > 0) DestroyNow(*_widgets.Dots->Children().back());
}

void HireContentView::PopulateContent(const std::vector<std::shared_ptr<CatalogueItem>>& items) {
    ClearContent();
    // Each card stands in a page of its own, which the pager sizes.
    for (const auto& item : items) {
        const Ui page = Ui(*_widgets.Cards).Child("Page").Column(0, Anchor::kCenter);
        BuildHireCard(page);
        // BuildHireCard returns nothing, so the new card is found through its page, even if it is
        // inactive at the time.
        Ref<HireCrewCard> card = page.GetObject().GetComponentInChildren<HireCrewCard>(Search::IncludeInactive);
        _cards.Set(card, item->CrewMember);
        AddPageDot(_widgets.Dots);
        card->SetCrewData(*item->CrewMember, *_localization, *_progression);
        if (item->IsPurchased)
            card->SetHiredState();
        else
            card->SetDefaultState();
        card->OnClick.Add(this, &HireContentView::OnCardClickHandler);
    }
    // Comes after the loop, when every page and its dot exist, as the pager works from what it
    // finds at this point.
    _widgets.Pager->Initialize(-1);
}

void HireContentView::RedrawContent() {
    if (!IsActiveAndEnabled()) return;
    // Read before ShowCatalogue, which remakes the cards and initializes the pager again. Both
    // calls below then put the player back on the page they were looking at: the view and its dot.
    const int page = _widgets.Pager->CurrentPage();
    ShowCatalogue();
    // With no one left there are no pages to return to.
    if (!_catalogue->HasAnyoneToHire()) return;
    _widgets.Pager->SetPage(page);
    _widgets.Pager->SetPageSelection(page);
}

// Once the station holds everyone, the cards could only be the hired ones and a renewal would deal none.
void HireContentView::ShowCatalogue() {
    const bool isAnyoneLeft = _catalogue->HasAnyoneToHire();
    // The dots are hidden through their parent, so that whatever surrounds the row goes with it.
    for (SceneObject* part : {_widgets.Header.Get(), &_widgets.Scroll->GetObject(), _widgets.Dots->Parent()})
        part->SetActive(isAnyoneLeft);
    _widgets.EveryoneHired->SetActive(!isAnyoneLeft);
    if (isAnyoneLeft)
        PopulateContent(_catalogue->Items);
    else
        ClearContent();
}

// Opens the member's window with the seat that the page was opened for, so that the hire made
// there knows where to place the member. A card that is no longer in the map gives null and the
// click is dropped.
void HireContentView::OnCardClickHandler(Ref<HireCrewCard> card) {
    const CrewMemberPtr* member = _cards.TryGet(card);
    if (!member || !card->IsClickable()) return;
    auto options = MemberOptions(*member, "HireWindow");
    options->CrewModule = CrewModule;
    options->CrewMemberForReplacement = CrewMemberForReplacement;
    options->SpecialCrewMember = ForPilotAssignment;
    options->ShuttleIndex = ShuttleIndex;
    _openWindow->Open<HireCardView>({.WindowOptions = options});
    if (_cardSelection) _cardSelection->Dispatch();
}

void HireContentView::OnTimerUpdateHandler() {
    // The time left can run below zero before the catalogue renews; -0.4 is shown as 0.
    if (_widgets.Timer) _widgets.Timer->SetTimeText(std::max(0.0f, _catalogue->TimeLeft));
}

void HireContentView::SetRefreshButtonStatus() {
    if (!_hardCurrency) return;
    // An amount equal to the cost is enough. This runs on opening and on each change of the
    // amount, not when the cost changes.
    if (_hardCurrency->Amount() < _catalogue->ForceRefreshCost())
        _widgets.RefreshButton->SetDeactivated();
    else
        _widgets.RefreshButton->SetActive();
}

void HireContentView::RefreshButtonClickHandler() {
    if (!IsActiveAndEnabled() || !_hardCurrency) return;
    const double cost = _catalogue->ForceRefreshCost();
    // The button's look follows the amount alone, so both the amount and whether anyone is left
    // are checked again before any money is taken.
    if (_hardCurrency->Amount() < cost || !_catalogue->HasAnyoneToHire()) return;
    const double before = _hardCurrency->Amount();
    // Rounded to float once, so that the sum withdrawn and the sum checked by IsPaid are the same
    // number. A cost of 16777217, for example, becomes 16777216 in both places.
    const double price = static_cast<float>(cost);
    _balanceHelper->Withdraw(*_hardCurrency, price, "refresh-crew-hire-catalog", "HireContentView", "", 0, "");
    // Withdraw's outcome is judged by the balance before and after it. Unless the price has gone
    // from the balance by now, the catalogue stays as it is.
    if (!IsPaid(before, price, _hardCurrency->Amount())) return;
    _catalogue->UpdateCatalogue();
    // Unlike RedrawContent this does not restore the page, since the cards are new ones.
    ShowCatalogue();
}

void HireContentView::SnapToPage(int pageIndex) { _widgets.Pager->SetPage(pageIndex); }

// Collection cards

void ListCrewCard::OnCreate() {
    _widgets.Button->OnClick.Add(this, [this] { OnClick.Invoke(Ref<ListCrewCard>(this)); });
}

void ListCrewCard::SetCrewMemberData(CrewMemberPtr member, framework::ILocalization& localization,
                                     const ICrewProgressionManager& progression) {
    // Must run while _crewMember is still the previous member, or that one would keep calling a
    // card that now shows another.
    Unsubscribe();
    _crewMember = std::move(member);
    // The handlers below and every later event use these two pointers, so they are set first and
    // must outlive the card.
    _localization = &localization;
    _progression = &progression;
    CrewMember& crew = *_crewMember;
    _widgets.NewCrew->SetActive(!crew.Discovered);
    _widgets.JobImage->SetSprite(JobSpriteCollection::GetJobSprite(crew.Occupation));
    _widgets.Icon->ShowRarity(crew.Rarity);
    // Left empty until ListContentView::ShowCards gets to ShowPortrait for this card.
    _widgets.Icon->SetIcon({});
    _widgets.Name->SetText(crew.Name);
    LevelChangedHandler();
    CardsChangedHandler();
    RankChangedHandler();
    HealthChangedHandler();
    SetMorale();
    // Comes after SetMorale, because SetDeceasedState replaces the morale face with that of the
    // dead.
    if (!crew.IsAlive())
        SetDeceasedState();
    else
        _widgets.AlertView->SetActive(false);

    // Health moves its bar and may also change life, death and morale. Fun and comfort have no bar
    // here and touch only the latter part.
    crew.Health.OnCurrentValueChanged.Add(this, [this] {
        HealthChangedHandler();
        ParameterValueChangedHandler();
    });
    crew.Fun.OnCurrentValueChanged.Add(this, &ListCrewCard::ParameterValueChangedHandler);
    crew.Comfort.OnCurrentValueChanged.Add(this, &ListCrewCard::ParameterValueChangedHandler);
    crew.OnCardsChanged.Add(this, &ListCrewCard::CardsChangedHandler);
    crew.OnLevelIncreased.Add(this, [this] {
        LevelChangedHandler();
        OnCrewUpgradeHandler();
    });
    crew.OnRankIncreased.Add(this, [this] {
        RankChangedHandler();
        OnCrewUpgradeHandler();
    });
    crew.OnDiscovered.Add(this, [this] { _widgets.NewCrew->SetActive(false); });
    // Read once and not followed by an event; the mark is brought up to date when the page remakes
    // its cards in OnEnable.
    _widgets.InExpedition->SetActive(crew.CurrentState == CrewMemberState::InExpedition);
}

void ListCrewCard::ShowPortrait() {
    if (!_crewMember) return;
    _widgets.Icon->SetIcon(CrewMemberExtender::GetAvatarSprite(*_crewMember));
    // Applied again after the new picture is set, so that a dead member whose portrait arrives
    // late still looks dead.
    if (!_crewMember->IsAlive()) _widgets.Icon->SetDeceasedState();
}

// RemoveAll is used because several listeners are lambdas, which can't be named for removal. The
// list must match the events that SetCrewMemberData adds to. The member itself is kept, so
// Member() still answers and a second call does no harm.
void ListCrewCard::Unsubscribe() {
    if (!_crewMember) return;
    CrewMember& crew = *_crewMember;
    for (Parameter* need : {&crew.Health, &crew.Fun, &crew.Comfort}) need->OnCurrentValueChanged.RemoveAll(this);
    crew.OnCardsChanged.RemoveAll(this);
    crew.OnLevelIncreased.RemoveAll(this);
    crew.OnRankIncreased.RemoveAll(this);
    crew.OnDiscovered.RemoveAll(this);
}

void ListCrewCard::OnDisable() { Unsubscribe(); }

void ListCrewCard::LevelChangedHandler() {
    _widgets.Level->SetText(Format("{0} {1}", _localization->GetTranslation("Menus/label_level_short"),
                                   _progression->ShownLevel(_crewMember->Rarity, _crewMember->CurrentLevel)));
}

void ListCrewCard::CardsChangedHandler() {
    const CrewMember& crew = *_crewMember;
    int needed = 0;
    const bool isMaxed = _progression->IsRankMaxed(crew.Rarity, crew.CurrentRank);
    if (!isMaxed && _progression->TryGetCardsAmountForRankUp(crew.Rarity, crew.CurrentRank, needed)) {
        _widgets.CardsAmount->SetText(Format("{0}/{1}", crew.CardAmount, needed));
        // The label tells the true amount while the slider stops at its end: 14 cards of 10 read
        // "14/10" with the bar at 10 of 10.
        _widgets.CardsProgression->RedrawSlider(std::min(crew.CardAmount, needed), needed, 0, 0.1f);
    }
    // At the top rank there is nothing left to collect for, so the whole bar goes and the trophy
    // from RankChangedHandler stands instead.
    _widgets.CardsProgression->GetObject().SetActive(!isMaxed);
    _widgets.CardsProgression->SetState(_progression->CanUpgradeRank(crew.Rarity, crew.CurrentRank, crew.CardAmount));
}

void ListCrewCard::RankChangedHandler() {
    const int rank = _progression->ShownRank(_crewMember->Rarity, _crewMember->CurrentRank);
    // Star i stands for rank i + 1: a shown rank of 3 lights indices 0, 1 and 2.
    for (size_t i = 0; i < _widgets.Ranks.size(); ++i) _widgets.Ranks[i]->SetActive(rank >= static_cast<int>(i) + 1);
    _widgets.MaxRank->SetActive(_progression->IsRankMaxed(_crewMember->Rarity, _crewMember->CurrentRank));
    // The cards needed depend on the rank, so the bar is out of date as soon as the rank changes.
    CardsChangedHandler();
}

void ListCrewCard::HealthChangedHandler() {
    const Parameter& health = _crewMember->Health;
    // Rounded up, so that a member with 0.3 health left reads 1 and not 0.
    _widgets.HealthAmount->SetText(framework::StringFormatter::ToIdleFormat(std::ceil(health.CurrentValue()), 1));
    _widgets.HealthProgress->Redraw(health.CurrentValue(), health.MaxValue(), 0, 0.25f);
}

// Handles both directions. A death shows the tombstone and the grey portrait; a return to life
// hides the one and clears the other before the morale face is set.
void ListCrewCard::ParameterValueChangedHandler() {
    if (!_crewMember->IsAlive()) {
        SetDeceasedState();
        return;
    }
    _widgets.AlertView->SetActive(false);
    _widgets.Icon->ResetMaterials();
    SetMorale();
}

void ListCrewCard::SetMorale() {
    _widgets.MoraleImage->SetSprite(
        MoraleSpriteCollection::GetMoraleSprite(CrewMemberExtender::GetMorale(*_crewMember)));
}

void ListCrewCard::SetDeceasedState() {
    _widgets.MoraleImage->SetSprite(MoraleSpriteCollection::DeadSprite());
    _widgets.Icon->SetDeceasedState();
    _widgets.AlertView->SetActive(true);
}

// Moves the card forward after an upgrade to keep the order of PopulateContent, without remaking
// the page. It steps past each neighbour that now sorts after it and stops at an equal one: from
// index 4, ahead of those at 3 and 2 but not of 1, it ends at 2. A neighbour without a card or a
// member also stops it.
void ListCrewCard::OnCrewUpgradeHandler() {
    SceneObject& object = GetObject();
    int index = object.SiblingIndex();
    SceneObject* parent = object.Parent();
    while (index > 0) {
        Ref<ListCrewCard> previous = parent->Children()[index - 1]->GetComponent<ListCrewCard>();
        if (!previous || !previous->Member() || _crewMember->CompareTo(*previous->Member()) >= 0) break;
        --index;
    }
    object.SetSiblingIndex(index);
}

void LockedCrewCard::OnCreate() {
    _widgets.Icon->ResetMaterials();
    _widgets.Button->OnClick.Add(this, [this] { OnClick.Invoke(Ref<LockedCrewCard>(this)); });
}

void LockedCrewCard::SetCrewMemberData(const CrewMember& member) {
    _widgets.JobImage->SetSprite(JobSpriteCollection::GetJobSprite(member.Occupation));
    _widgets.Icon->ShowRarity(member.Rarity);
    _widgets.Icon->SetIcon({});
}

// The caller passes the member because this card keeps none; it neither listens to the member nor
// changes after this.
void LockedCrewCard::ShowPortrait(const CrewMember& member) {
    _widgets.Icon->SetIcon(CrewMemberExtender::GetAvatarSprite(member));
    // Not collected: the portrait stays in grey.
    _widgets.Icon->SetDeceasedState();
}

// The collection page

UiNode<ListContentView> CollectionPage(Ui parent) {
    const kit::Scroll scroll = kit::ScrollList(parent, theme::kGap);
    scroll.View.Stretch(0);
    ListContentView::Widgets widgets;
    // Header and content are siblings in the scroll's column, so ListContentView::OnEnable has to
    // show or hide both. The uncollected section has a container of its own and needs a single
    // switch.
    auto section = [&](const char* name, const char* term, Ref<SceneObject>& header, Ref<SceneObject>& content) {
        header = kit::Section(scroll.Items, kit::Term(term)).Named(std::string(name) + "Header").GetObject();
        content = scroll.Items.Child(name).Grid(kColumns, kListCard, theme::kGap).GetObject();
    };
    section("Unassigned", "Crew/section_free", widgets.UnassignedHeader, widgets.UnassignedContent);
    section("Assigned", "Crew/section_working", widgets.AssignedHeader, widgets.AssignedContent);
    const Ui undiscovered = scroll.Items.Child("Undiscovered").Column(theme::kGap);
    widgets.UndiscoveredContainer = undiscovered.GetObject();
    kit::Section(undiscovered, kit::Term("Crew/section_uncollected"));
    widgets.UndiscoveredLayout = undiscovered.Child("Cards").Grid(kColumns, kLockedCard, theme::kGap).GetObject();
    return scroll.View.Add<ListContentView>(widgets);
}

void ListContentView::OnEnable() {
    const CrewList all = _station->GetAllCrew();
    CrewList assigned, away;
    // Each member lands in one list at most, and a member in a state other than these three gets
    // no card. Those on an expedition stand among the free and are told apart by their mark.
    for (const CrewMemberPtr& member : all) {
        if (member->CurrentState == CrewMemberState::Assigned)
            assigned.push_back(member);
        else if (member->CurrentState == CrewMemberState::Dismissed ||
                 member->CurrentState == CrewMemberState::InExpedition) {
            away.push_back(member);
        }
    }
    ClearContent();
    auto fill = [this](const CrewList& members, const Ref<SceneObject>& header, const Ref<SceneObject>& content) {
        header->SetActive(!members.empty());
        content->SetActive(!members.empty());
        if (!members.empty()) PopulateContent(members, content);
    };
    // The order of these calls is the order of the queue and has to match the page from top to
    // bottom, since MakeCards works from the front and the top is what shows first.
    fill(away, _widgets.UnassignedHeader, _widgets.UnassignedContent);
    fill(assigned, _widgets.AssignedHeader, _widgets.AssignedContent);
    const CrewList undiscovered = _factory->CreateUncollected();
    _widgets.UndiscoveredContainer->SetActive(!undiscovered.empty());
    if (!undiscovered.empty()) PopulateLockedCards(undiscovered);

    // The cards of the first screen now, at least one row more than the window is tall; the rest follow.
    const RectTransform* rect = RectTransform::Find(GetObject());
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    const float screenHeight = canvas ? canvas->GetRectTransform().Height() : 0;
    // With a height of 1920 and, say, a gap of 20, 1920 / 500 is 3.84, so 4 rows and one more: 5
    // rows, or 15 cards. Without a canvas the height is 0, which still gives one row of 3.
    const auto rows = static_cast<size_t>(std::ceil(screenHeight / (kListCard.y + theme::kGap))) + 1;
    MakeCards(rows * kColumns);
    _showing = StartRoutine(ShowCards());
}

// The routine must not go on making cards for a page that is off. What it left undone is cleared
// by the next OnEnable, which starts it again.
void ListContentView::OnDisable() { _showing.Stop(); }

Routine ListContentView::ShowCards() {
    // The page's own frame makes the cards of the first screen. While the window's opening animation still hides the
    // page, the frames after the first of them make a share each of the rest, with their layout (the first builds
    // the graphics in view for the window). So the page shows with all its cards, its length and scroll bar as they
    // will stay, and the frame that first shows it has little left to build. A page that shows at once makes them
    // all at once.
    // A portrait is a model drawn for the first time (some 5 ms each), so a few come in each frame once the page
    // shows, from the frame after the first: one while the world behind the fading window is still drawn.
    constexpr size_t kCardsPerHiddenFrame = 30;
    constexpr size_t kPortraitsWhileFading = 1;
    constexpr size_t kPortraitsPerFrame = 2;
    bool isOwnFrame = true;
    bool wasHidden = false;
    size_t share = 0;
    while (_nextPending < _pending.size() || _nextPortrait < _portraits.size()) {
        // Once this frame's animations have run, whether it shows the page is known.
        co_await EndOfFrame();
        const float alpha = kit::ShownAlpha(GetObject());
        const bool hidden = alpha < kit::kUnseenAlpha;
        if (!hidden) {
            // The page is in view, so all that is left is made now; MakeCards caps the count at
            // the end of the queue.
            if (MakeCards(_pending.size())) Layout::Flush();
            // No portraits in the page's own frame nor in the first one that shows it, as both
            // already have cards or graphics to build.
            if (!isOwnFrame && !wasHidden) {
                const size_t end = std::min(_portraits.size(),
                                            _nextPortrait + (alpha < 1 ? kPortraitsWhileFading : kPortraitsPerFrame));
                while (_nextPortrait < end) _portraits[_nextPortrait++]();
            }
        } else if (!isOwnFrame) {
            // The share is 0 the first time and 30 from then on. With 80 cards left, the hidden
            // frames after the page's own make 0, 30, 30 and 20. No layout is run when nothing was
            // left to make.
            if (MakeCards(std::exchange(share, kCardsPerHiddenFrame))) Layout::Flush();
        }
        isOwnFrame = false;
        wasHidden = hidden;
        co_await NextFrame();
    }
}

void ListContentView::ClearContent() {
    for (auto& [card, member] : _cards) {
        if (card) DestroyNow(card->GetObject());
    }
    for (auto& [card, member] : _lockedCards) {
        if (card) DestroyNow(card->GetObject());
    }
    _cards.clear();
    _lockedCards.clear();
    // The cells before _nextPending were already destroyed when their cards took their place.
    for (size_t i = _nextPending; i < _pending.size(); ++i) {
        if (_pending[i].Place) DestroyNow(*_pending[i].Place);
    }
    _pending.clear();
    _nextPending = 0;
    _portraits.clear();
    _nextPortrait = 0;
}

// Only queues the members, each with an empty cell in the grid; MakeCards builds the cards later.
// The list is taken by value so that it can be sorted here, and the stable sort keeps equal
// members in the order they came in.
void ListContentView::PopulateContent(CrewList members, const Ref<SceneObject>& parent) {
    std::ranges::stable_sort(members,
                             [](const CrewMemberPtr& a, const CrewMemberPtr& b) { return a->CompareTo(*b) < 0; });
    for (const CrewMemberPtr& member : members) _pending.push_back({member, KeepPlace(*parent), false});
}

void ListContentView::PopulateLockedCards(const CrewList& members) {
    CrewList sorted = members;
    std::ranges::stable_sort(sorted,
                             [](const CrewMemberPtr& a, const CrewMemberPtr& b) { return a->CompareTo(*b) < 0; });
    for (const CrewMemberPtr& member : sorted) {
        _pending.push_back({member, KeepPlace(*_widgets.UndiscoveredLayout), true});
    }
}

// Swaps empty cells for real cards, from the front of the queue. _nextPending moves on even for a
// cell that is gone, so no entry is tried twice and the loop in ShowCards comes to an end.
bool ListContentView::MakeCards(size_t most) {
    const size_t end = std::min(_pending.size(), _nextPending + most);
    const bool makesAny = _nextPending < end;
    for (; _nextPending < end; ++_nextPending) {
        const PendingCard& pending = _pending[_nextPending];
        if (!pending.Place || !pending.Place->Parent()) continue;
        SceneObject& parent = *pending.Place->Parent();
        // Read before the cell is destroyed. A new card is added at the end and then moved: with
        // cell 2 of 6 gone, the card arrives at index 5 and goes to 2, so the others keep their
        // places.
        const int place = pending.Place->SiblingIndex();
        DestroyNow(*pending.Place);
        if (pending.IsLocked) {
            BuildLockedCard(Ui(parent));
            parent.Children().back()->SetSiblingIndex(place);
            Ref<LockedCrewCard> card = parent.Children()[place]->GetComponent<LockedCrewCard>();
            _lockedCards.Set(card, pending.Member);
            card->SetCrewMemberData(*pending.Member);
            card->OnClick.Add(this, &ListContentView::OnLockedCardClickHandler);
            // Runs some frames later, when the card may have been destroyed, hence the check. It
            // holds the member itself because a locked card does not keep one.
            _portraits.emplace_back([card, member = pending.Member] {
                if (card) card->ShowPortrait(*member);
            });
        } else {
            BuildListCard(Ui(parent));
            parent.Children().back()->SetSiblingIndex(place);
            Ref<ListCrewCard> card = parent.Children()[place]->GetComponent<ListCrewCard>();
            _cards.Set(card, pending.Member);
            card->SetCrewMemberData(pending.Member, *_localization, *_progression);
            card->OnClick.Add(this, &ListContentView::OnCardClickHandler);
            _portraits.emplace_back([card] {
                if (card) card->ShowPortrait();
            });
        }
    }
    return makesAny;
}

void ListContentView::OnCardClickHandler(Ref<ListCrewCard> card) {
    const CrewMemberPtr* member = _cards.TryGet(card);
    if (!member) return;
    auto options = MemberOptions(*member, "CrewCollectionWindow");
    // The living open the upgrade window and the dead the revive popup, which goes in with the
    // Force queue option. Whether the member is special is asked only for the first.
    if ((*member)->IsAlive()) {
        options->SpecialCrewMember = _station->CrewIsSpecial(*member);
        _openWindow->Open<UpgradableCrewPopupView>({.WindowOptions = options});
    } else {
        _openWindow->Open<CrewRevivePopup>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    }
}

void ListContentView::OnLockedCardClickHandler(Ref<LockedCrewCard> card) {
    const CrewMemberPtr* member = _lockedCards.TryGet(card);
    if (!member) return;
    _openWindow->Open<CrewBioPopup>({.WindowOptions = MemberOptions(*member, "CrewCollectionWindow")});
}

}  // namespace orbika::crew
