/*
 * Two windows list crew members as cards for a seat in a module, one to fill it and one to replace
 * whoever holds it, and a popup carries out the assignment. Opening a window runs BeginOpening,
 * ShowTitle, ClearLists and BuildList in that order, since the later steps read the module and
 * services stored by the first. A tapped card is looked up in the window's card maps, and its
 * member travels in the options of the next popup. Cards and popup subscribe to the members'
 * needs, so figures and the deceased look follow changes while they are open.
 */
#include "crew/ui/assign/assign_windows.h"
#include "crew/ui/hire/crew_pages.h"

#include <cmath>

#include "camera/api/camera_controller.h"
#include "camera/api/camera_signals.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/productivity.h"
#include "engine/data/format.h"
#include "engine/tweens/ui_tweens.h"
#include "platform/log.h"
#include "sdk/api/crew_analytics.h"
#include "sdk/api/menu_analytics.h"
#include "shop/api/shop_signals.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/windows/window_frames.h"

namespace orbika::crew {
namespace {

// A free member's card; one at work elsewhere adds a line for its workplace.
constexpr Vec2 kFreeCard{300, 330};
constexpr Vec2 kWorkingCard{300, 380};
constexpr float kZoomAfterAssignment = 10;

// Within a millionth of the larger, or of one: best marks tie, and a figure that small reads as none.
bool NearlyEqual(float a, float b) {
    // For 200 and 200.0001 the tolerance is 0.0002, so they tie. For 0.5 and 0.50001 the floor of
    // one keeps it at 0.000001, so they differ.
    const float tolerance = 1e-6f * std::max({std::abs(a), std::abs(b), 1.0f});
    return std::abs(a - b) <= tolerance;
}

// Builds one layout for three card types. The module row exists only when isWorking is set;
// otherwise ModuleImage and ModuleText stay empty and SetModuleData skips them. The current card
// needs both flags, as it also names its module.
Ref<AssignCrewCardView> BuildCandidateCard(Ui parent, bool isWorking, bool isCurrent = false) {
    const auto card = kit::Card(parent).Named(isCurrent ? "CurrentCard" : "CandidateCard");
    // The list cards get their size from the grid cell; the current card sits in a plain row and
    // must bring its own.
    if (isCurrent) card.Size(kWorkingCard.x, kWorkingCard.y);
    const auto button = kit::Pressable(card);
    const Ui column = card.Child("Column").Stretch(0).Column(6, Anchor::kTop).Pad(14);
    AssignCrewCardView::Widgets widgets;
    widgets.Button = button;
    const auto portrait = Portrait(column).Size(200);
    widgets.Icon = portrait;
    widgets.JobImage = kit::Icon(portrait, {}, 60).At(Anchor::kTopLeft, -8, 8);
    const auto best = kit::Pill(portrait).Named("Best").At(Anchor::kBottom, 0, -12).Size(150, 50).Hidden();
    kit::Label(best, kit::Term("Crew/best"), theme::OneLine(30), theme::kTextGold).Stretch(0);
    widgets.BestLabel = best.GetObject();
    widgets.Name = kit::Label(column, {}, theme::OneLine(32));
    widgets.ProductivityBonus = kit::Label(column, {}, theme::OneLine(34), theme::kTextGood);
    if (isWorking) {
        const Ui module = column.Child("Module").Row(6, Anchor::kCenter).Height(44);
        widgets.ModuleImage = kit::Icon(module, {}, 40);
        widgets.ModuleText = kit::Label(module, {}, theme::OneLine(28, FontWeight::Medium), theme::kTextSecondary);
    }
    // Tested before isWorking, because the current card is built with both flags set and would
    // otherwise become an AssignedCrewCardView.
    if (isCurrent) return card.Add<CurrentCardView>(widgets);
    if (isWorking) return card.Add<AssignedCrewCardView>(widgets);
    return card.Add<AssignCrewCardView>(widgets);
}

}  // namespace

// Cards

void AssignCrewCardView::OnCreate() {
    if (_widgets.BestLabel) _widgets.BestLabel->SetActive(false);
    // Passes the card itself on, so that the window can find the member behind it in its maps.
    _widgets.Button->OnClick.Add(this, [this] { OnClick.Invoke(Ref<AssignCrewCardView>(this)); });
}

void AssignCrewCardView::OnDestroy() { Forget(); }

// Drops the handlers that SetCrewMemberData put on the member's needs. They capture this card, and
// the member can outlive it, so they must be gone before the card is destroyed or shows someone
// else. Does nothing when no member is set.
void AssignCrewCardView::Forget() {
    if (!_crewMember) return;
    for (Parameter* need : {&_crewMember->Health, &_crewMember->Fun, &_crewMember->Comfort}) {
        need->OnCurrentValueChanged.RemoveAll(this);
    }
    _crewMember = nullptr;
}

// Binds the card to a member, which must not be null. Forget runs first, so a card that is filled
// again, as the current card is on each opening of the replace window, does not keep listening to
// the previous member or listen twice to the same one.
void AssignCrewCardView::SetCrewMemberData(CrewMemberPtr member) {
    Forget();
    _crewMember = std::move(member);
    const CrewMember& crew = *_crewMember;
    SetMarker(_widgets.Button->GetObject(),
              "UICrewMemberPopUpAssignButton_" + EnumName(crew.Occupation) + "_" + EnumName(crew.CurrentState));
    _widgets.JobImage->SetSprite(JobSpriteCollection::GetJobSprite(crew.Occupation));
    _widgets.Name->SetText(crew.Name);
    _widgets.Icon->ShowMember(crew);
    // A dead member gets the deceased look and no need handlers, as those exist only to notice a
    // death while the card is shown.
    if (!crew.IsAlive()) {
        SetDeceasedState();
        return;
    }
    for (Parameter* need : {&_crewMember->Health, &_crewMember->Fun, &_crewMember->Comfort}) {
        need->OnCurrentValueChanged.Add(this, [this] {
            if (_crewMember && !_crewMember->IsAlive()) SetDeceasedState();
        });
    }
}

void CurrentCardView::SetCrewMemberData(CrewMemberPtr member) {
    // The base call has to come first: it stores the member whose rarity is read on the next line.
    AssignCrewCardView::SetCrewMemberData(std::move(member));
    const RarityData rarity = RarityCollection::GetRarityData(Member()->Rarity);
    _widgets.Icon->SetBackgroundSpriteCurrentState(rarity.backForCurrentState);
    _widgets.Icon->SetFrameCurrentState(rarity.frameForCurrentState);
}

// Takes the figure in percent: 150 is handed to MultiplierText as 1.5. A figure of about zero, or
// a module for which FigureModuleId gives nothing, shows a grey dash. Callers pass 0 for dead list
// members to get that dash.
void AssignCrewCardView::SetProductivityData(float value, std::string_view moduleId) {
    if (!_widgets.ProductivityBonus) return;
    if (NearlyEqual(value, 0) || FigureModuleId(moduleId).empty()) {
        _widgets.ProductivityBonus->SetText("-");
        _widgets.ProductivityBonus->SetColor(theme::kTextSecondary);
        return;
    }
    _widgets.ProductivityBonus->SetText(Format("x <sprite=\"{0}\" index=0> {1}",
                                               ProductivityDataCollection::GetProductivitySpritePath(moduleId),
                                               MultiplierText(value / 100)));
    _widgets.ProductivityBonus->SetColor(theme::kTextGood);
}

void AssignCrewCardView::SetAsBest(bool on) {
    if (_widgets.BestLabel) _widgets.BestLabel->SetActive(on);
}

void AssignCrewCardView::SetModuleData(Sprite icon, std::string_view label) {
    if (_widgets.ModuleImage) _widgets.ModuleImage->SetSprite(std::move(icon));
    if (_widgets.ModuleText) _widgets.ModuleText->SetText(label);
}

void AssignCrewCardView::SetDeceasedState() { _widgets.Icon->SetDeceasedState(); }

// The lists

float CrewListsWindow::ProductivityOf(const CrewMember& member) const {
    return _productivityService->GetCrewMemberTotalProductivity(member, SeatJob(_module->Id, _special), true);
}

// Fills one of the two lists, best figure first. The figures are worked out once per member and
// reused for sorting, for the best mark and for the cards. The owner is the key under which the
// window's tap handlers are added.
void CrewListsWindow::BuildList(const CrewList& members, bool isWorking, View& owner) {
    OrderedMap<CrewMemberPtr, float> productivities;
    for (const CrewMemberPtr& member : members) {
        // A member listed twice gets one card: the repeat is logged and skipped, so the first
        // place in the input counts.
        if (productivities.contains(member)) {
            Log::Error("Crew member {} ({}) assigned to multiple modules at a time", member->Name, member->Id);
            continue;
        }
        productivities.Set(member, ProductivityOf(*member));
    }
    std::vector<std::pair<CrewMemberPtr, float>> order(productivities.begin(), productivities.end());
    // The stable sort leaves members with equal figures in the order in which they came in.
    std::ranges::stable_sort(order, [](const auto& a, const auto& b) { return a.second > b.second; });

    auto& cards = isWorking ? _assignedCards : _unassignedCards;
    const Ref<SceneObject>& content = isWorking ? _lists.AssignedContent : _lists.UnassignedContent;
    // Starts at the lowest float, so a list with only zero or negative figures still finds its
    // best. Dead members are left out: with figures of 120 (dead), 100 and 100, best is 100 and
    // both living members are marked.
    float best = -std::numeric_limits<float>::max();
    bool hasLiving = false;
    for (const auto& [member, figure] : order) {
        if (member->IsAlive()) {
            best = std::max(best, figure);
            hasLiving = true;
        }
    }
    for (const auto& [member, figure] : order) {
        Ref<AssignCrewCardView> card = BuildCandidateCard(Ui(*content), isWorking);
        // The map ties the card to its member. OnCardTap finds the member through it, and
        // ClearLists uses it to unsubscribe and destroy the card.
        cards.Set(card, member);
        card->SetCrewMemberData(member);
        card->SetProductivityData(member->IsAlive() ? figure : 0, _module->Id);
        if (isWorking) {
            const auto [id, index] = _assignments->GetCrewMemberAssignmentData(member);
            card->SetModuleData(ModuleDataFactory::GetData(id).sprite, ModuleTitle(*_localization, id, index, false));
        }
        card->SetAsBest(hasLiving && member->IsAlive() && NearlyEqual(figure, best));
        // _onTap is read at the time of the tap, not copied here. isWorking is captured because it
        // tells the window which map holds the card.
        card->OnClick.Add(&owner, [this, isWorking](Ref<AssignCrewCardView> tapped) { _onTap(tapped, isWorking); });
        for (Parameter* need : member->Needs()) {
            // Keyed by the card and not by the window, so that ClearLists can remove the handlers
            // of one card with a single RemoveAll per need.
            need->OnCurrentValueChanged.Add(card.Get(), [this, card] { RefreshFigure(card); });
        }
    }
}

// Stores what the list methods read later, so it has to run before ShowTitle, BuildList and any
// RefreshFigure. The services are kept as plain pointers without ownership and must outlive the
// window's use of them.
void CrewListsWindow::BeginOpening(CrewModulePtr module, bool special, IProductivityService& productivity,
                                   CrewAssignmentManager& assignments, framework::ILocalization& localization) {
    _module = std::move(module);
    _special = special;
    _productivityService = &productivity;
    _assignments = &assignments;
    _localization = &localization;
    _isOpen = true;
}

void CrewListsWindow::RefreshFigure(const Ref<AssignCrewCardView>& card) {
    // Cards stay in the maps after the window closes, until the next opening clears them, so their
    // needs can still fire. _isOpen makes those calls end here, before the module and the service
    // are used.
    if (!_isOpen || !card || !card->Member()) return;
    const CrewMember& member = *card->Member();
    card->SetProductivityData(member.IsAlive() ? ProductivityOf(member) : 0, _module->Id);
}

void CrewListsWindow::ClearLists() {
    for (auto* cards : {&_unassignedCards, &_assignedCards}) {
        for (auto& [card, member] : *cards) {
            // A card that is already gone has nothing left to destroy; its map entry goes with the
            // clear below.
            if (!card) continue;
            // The handlers come off before the card is destroyed, since the member lives on and
            // would go on calling them.
            for (Parameter* need : member->Needs()) need->OnCurrentValueChanged.RemoveAll(card.Get());
            card->GetObject().DestroyImmediate();
        }
        cards->clear();
    }
}

void CrewListsWindow::ShowTitle(framework::ILocalization& localization) {
    const ModuleDataFactory::ModuleData data = ModuleDataFactory::GetData(_module->Id);
    _lists.ModuleText->SetText(ToUpper(ModuleTitle(localization, _module->Id, _module->Index, true)));
    _lists.ModuleImage->SetSprite(data.sprite);
}

namespace {

// The sheet of both windows: title, the two lists and the empty state.
template <class Lists>
kit::Frame BuildListsSheet(Ui root, Lists& lists, Ref<CurrentCardView>* current, Ref<ScrollView>& scroll) {
    constexpr float kHeight = 1560;
    // The replace window is animated by its frame; the assign window slides by itself.
    const kit::Frame sheet = current ? ui::SheetFrame(root, {}, kHeight) : kit::BottomSheet(root, {}, kHeight);
    lists.ModuleText = sheet.Title;
    lists.ModuleImage = kit::Icon(sheet.Title, {}, 80).At(Anchor::kLeft, 20, 0);
    const kit::Scroll list = kit::ScrollList(sheet.Body, theme::kGap);
    scroll = list.View;
    // current is null for the assign window. The replace window passes a pointer, which adds the
    // section for the member who holds the seat and receives its card.
    if (current) {
        kit::Section(list.Items, kit::Term("Crew/section_current"));
        const Ui row = list.Items.Child("Current").Row(0, Anchor::kCenter).Height(kWorkingCard.y);
        *current = BuildCandidateCard(row, true, true).template As<CurrentCardView>();
        // A tap on this card empties the seat, which nothing else on the card would tell.
        kit::Caption(list.Items, kit::Term("Crew/current_hint"));
    }
    kit::Section(list.Items, kit::Term("Crew/section_free"));
    lists.NoCrew = NoCrewPanel(list.Items);
    lists.UnassignedContent = list.Items.Child("Free").Grid(3, kFreeCard, theme::kGap).GetObject();
    const Ui working = list.Items.Child("WorkingSection").Column(theme::kGap);
    // The section holds both the heading and the grid, so switching this one object off hides the
    // two together.
    lists.AssignedSection = working.GetObject();
    kit::Section(working, kit::Term("Crew/section_elsewhere"));
    lists.AssignedContent = working.Child("Working").Grid(3, kWorkingCard, theme::kGap).GetObject();
    return sheet;
}

}  // namespace

// The assign window

AssignCrewWindowView::AssignCrewWindowView(Lists lists, Ref<kit::ChunkyButton> hireButton, Ref<ScrollView> scroll)
    : _hireButton(std::move(hireButton)), _scroll(std::move(scroll)) {
    _lists = std::move(lists);
}

void AssignCrewWindowView::Build(Ui root) {
    Lists lists;
    Ref<ScrollView> scroll;
    const kit::Frame sheet = BuildListsSheet(root, lists, nullptr, scroll);
    const auto hire =
        kit::Button(sheet.Body, kit::Term("Crew/hire_more"), kit::ButtonColor::Blue, "UI/Icons/ui_icn_crew_add")
            .Named("HireCrew");
    auto& window = *root.Add<AssignCrewWindowView>(lists, hire, scroll);
    window.CloseButton = sheet.Close;
}

void AssignCrewWindowView::OnCreate() {
    BaseWindow::OnCreate();
    _hireButton->OnClick.Add(this, [this] {
        if (_openShop) _openShop->Dispatch({shop::eShopSection::Lootboxes});
    });
    // Saves the scroll settings as built. OnEnable may overwrite them with the held presets during
    // the tutorial and needs these to give free scrolling back later.
    _scrollRectOriginalPresets = {.MovementType = _scroll->MovementType,
                                  .DecelerationRate = _scroll->DecelerationRate,
                                  .ScrollSensitivity = _scroll->ScrollSensitivity,
                                  .AllowVertical = _scroll->Vertical,
                                  .AllowHorizontal = _scroll->Horizontal};
    _onTap = [this](Ref<AssignCrewCardView> card, bool isWorking) { OnCardTap(std::move(card), isWorking); };
}

Tween AssignCrewWindowView::ShowAnimation() {
    RectTransform& rect = GetRectTransform();
    GetObject().SetLocalScale(1.0f);
    // Starts one own height below the resting place and slides up to zero in 0.2 seconds;
    // HideAnimation runs the same way back.
    rect.SetAnchoredPosition({0, -rect.GetRect().Size().y});
    return Tweens::AnchoredMove(Ref<RectTransform>(rect), {0, 0}, 0.2f);
}

Tween AssignCrewWindowView::HideAnimation() {
    RectTransform& rect = GetRectTransform();
    GetObject().SetLocalScale(1.0f);
    return Tweens::AnchoredMove(Ref<RectTransform>(rect), {0, -rect.GetRect().Size().y}, 0.2f);
}

void AssignCrewWindowView::OnEnable() {
    BaseWindow::OnEnable();
    // Kept for the whole opening, as OnCardTap passes the module, the seat kind and the shuttle
    // index on from it.
    _opened = Options();
    BeginOpening(_opened->Module, _opened->SpecialCrewMember, *_productivity, *_assignmentManager,
                 *_localizationService);
    ShowTitle(*_localizationService);
    // Cards of the previous opening are still there, so they must go before new ones are built, or
    // both sets would show.
    ClearLists();
    _lists.AssignedSection->SetActive(!_opened->AssignedCrewMembers.empty());
    if (!_opened->AssignedCrewMembers.empty()) BuildList(_opened->AssignedCrewMembers, true, *this);
    _lists.NoCrew->GetObject().SetActive(_opened->UnassignedCrewMembers.empty());
    _lists.NoCrew->SetNoAvailableCrewPanel();
    if (!_opened->UnassignedCrewMembers.empty()) BuildList(_opened->UnassignedCrewMembers, false, *this);
    CloseButton->OnClick.Add(this, &AssignCrewWindowView::ReturnToModule);
    // Both branches set the presets, because the scroll view keeps those of the last opening.
    // Without a tutorial service the original settings apply.
    if (_tutorial && !_tutorial->IsMainTutorialsCompleted())
        HeldScroll().ApplyPresets(*_scroll);
    else
        _scrollRectOriginalPresets.ApplyPresets(*_scroll);
}

void AssignCrewWindowView::OnDisable() {
    // OnEnable adds this handler on every opening; left in place, it would pile up and fire
    // several times for one tap.
    CloseButton->OnClick.Remove(this, &AssignCrewWindowView::ReturnToModule);
    _isOpen = false;
    WithOptions::OnDisable();
}

void AssignCrewWindowView::OnCardTap(Ref<AssignCrewCardView> card, bool isWorking) {
    const auto& cards = isWorking ? _assignedCards : _unassignedCards;
    const CrewMemberPtr* member = cards.TryGet(card);
    // Life is checked again at the tap, since a member can die after the list was built. An
    // unknown card or a disabled window is ignored too.
    if (!member || !(*member)->IsAlive() || !IsActiveAndEnabled()) return;
    auto options = MemberOptions(*member, "CrewAssignWindow");
    options->CrewModule = _opened->Module;
    options->SpecialCrewMember = _opened->SpecialCrewMember;
    options->ShuttleIndex = _opened->ShuttleIndex;
    _openWindow->Open<AssignCardPopupView>({.WindowOptions = options});
    // Only the choice of a free member is signalled; a tap on someone who works elsewhere opens
    // the same popup without it.
    if (!isWorking && _cardSelection) _cardSelection->Dispatch();
}

void AssignCrewWindowView::ReturnToModule() {
    _selectModule->Dispatch({.ModuleType = CrewModuleExtender::GetTypeById(_module->Id),
                             .ModuleIndex = _module->Index,
                             .WindowTabType = _special ? ui::ETabType::Shuttles : ui::ETabType::Crew});
}

// The replace window

ReplaceCrewWindowView::ReplaceCrewWindowView(Lists lists, Ref<CurrentCardView> current)
    : _currentCard(std::move(current)) {
    _lists = std::move(lists);
}

void ReplaceCrewWindowView::Build(Ui root) {
    Lists lists;
    Ref<CurrentCardView> current;
    Ref<ScrollView> scroll;
    const kit::Frame sheet = BuildListsSheet(root, lists, &current, scroll);
    auto& window = *root.Add<ReplaceCrewWindowView>(lists, current);
    window.CloseButton = sheet.Close;
}

void ReplaceCrewWindowView::OnEnable() {
    BaseWindow::OnEnable();
    _opened = Options();
    // Cleared on each opening, or a dismissal made in an earlier one would block the current card
    // for good.
    _hasDismissed = false;
    BeginOpening(_opened->Module, _opened->SpecialCrewMember, *_productivity, *_assignmentManager,
                 *_localizationService);
    _onTap = [this](Ref<AssignCrewCardView> card, bool isWorking) { OnCardTap(std::move(card), isWorking); };
    _currentCard->OnClick.Add(this, &ReplaceCrewWindowView::OnCurrentCardTap);
    CloseButton->OnClick.Add(this, &ReplaceCrewWindowView::ReturnToModule);
    ShowTitle(*_localizationService);
    ClearLists();

    CrewList working, free;
    for (const CrewMemberPtr& member : _opened->AllCrewMembers) {
        // The state alone decides the list. Members in any state other than Assigned or Dismissed
        // get no card.
        if (member->CurrentState == CrewMemberState::Assigned)
            working.push_back(member);
        else if (member->CurrentState == CrewMemberState::Dismissed)
            free.push_back(member);
    }
    _lists.AssignedSection->SetActive(true);
    const CrewMemberPtr& current = _opened->CrewMember;
    // This card belongs to the window and not to the lists, so ClearLists leaves it alone and it
    // is filled anew here.
    _currentCard->SetCrewMemberData(current);
    const auto [id, index] = _assignmentManager->GetCrewMemberAssignmentData(current);
    _currentCard->SetModuleData(ModuleDataFactory::GetData(id).sprite,
                                ModuleTitle(*_localizationService, id, index, false));
    _currentCard->SetProductivityData(ProductivityOf(*current), _module->Id);
    BuildList(working, true, *this);
    _lists.NoCrew->GetObject().SetActive(free.empty());
    _lists.NoCrew->SetNoAvailableCrewPanel();
    if (!free.empty()) BuildList(free, false, *this);
}

void ReplaceCrewWindowView::OnDisable() {
    _currentCard->OnClick.RemoveAll(this);
    CloseButton->OnClick.Remove(this, &ReplaceCrewWindowView::ReturnToModule);
    _isOpen = false;
    WithOptions::OnDisable();
}

void ReplaceCrewWindowView::OnCurrentCardTap() {
    if (_hasDismissed || !IsActiveAndEnabled()) return;
    // The member may have left the seat while the window was open.
    if (_assignmentManager->GetCrewMemberAssignmentModule(_opened->CrewMember) != _module) {
        // Someone who has moved on must not be dismissed from here, so the window just closes.
        Hide();
        return;
    }
    // Set before the dismissal, so that another tap while the window hides does not dismiss a
    // second time.
    _hasDismissed = true;
    _crewService->Dismiss(_module, _opened->CrewMember);
    Hide();
    ReturnToModule();
}

void ReplaceCrewWindowView::OnCardTap(Ref<AssignCrewCardView> card, bool isWorking) {
    const auto& cards = isWorking ? _assignedCards : _unassignedCards;
    const CrewMemberPtr* member = cards.TryGet(card);
    if (!member || !(*member)->IsAlive() || !IsActiveAndEnabled()) return;
    // The list shows the state at opening time. A member from the free list may have been given a
    // seat since, so the manager is asked again. Anyone with a seat goes to the confirmation
    // popup, and only a free member gets the assign card.
    if (isWorking || _assignmentManager->IsCrewMemberAssigned(*member)) {
        auto options = std::make_shared<ReassignPopupOptions>();
        options->CrewToReplace = _opened->CrewMember;
        options->ReplacementCrew = *member;
        options->TargetModule = _module;
        options->SpecialCrewMember = _special;
        options->ShuttleIndex = _opened->ShuttleIndex;
        _openWindowSignal->Open<RelocateConfirmationPopup>({.WindowOptions = options});
        return;
    }
    auto options = MemberOptions(*member, "CrewAssignWindow");
    options->CrewModule = _module;
    // Marks the popup as a swap: UpdateButton then no longer asks for a free place, and Assign
    // dismisses this member first.
    options->CrewToUnAssign = _opened->CrewMember;
    options->SpecialCrewMember = _special;
    options->ShuttleIndex = _opened->ShuttleIndex;
    _openWindowSignal->Open<AssignCardPopupView>({.WindowOptions = options});
}

void ReplaceCrewWindowView::ReturnToModule() {
    _selectModule->Dispatch({.ModuleType = CrewModuleExtender::GetTypeById(_module->Id),
                             .ModuleIndex = _module->Index,
                             .WindowTabType = _special ? ui::ETabType::Shuttles : ui::ETabType::Crew});
}

// The assign card

void AssignCardPopupView::Build(Ui root) {
    CrewBioPopup::Widgets card;
    const kit::Frame popup = BuildCard(root, card);
    const Ui actions(*card.Actions);
    Widgets widgets;
    widgets.OutOfBeds = kit::Label(actions, {}, theme::OneLine(34, FontWeight::Medium), theme::kTextBad).Hidden();
    const auto button = kit::Button(actions, kit::Term("Menus/module_crew_button_assign")).Named("Assign");
    widgets.Button = button.Add<SimpleButton>(button);
    SetMarker(button.GetObject(), "UICrewAssignCardButton");
    ui::AddWindow<AssignCardPopupView>(root, popup, card, widgets);
}

void AssignCardPopupView::OnCreate() { CrewBioPopup::OnCreate(); }

void AssignCardPopupView::OnEnable() {
    CrewBioPopup::OnEnable();
    _context = Options();
    // Decides what hiding does: ReturnToModule goes to the module only when an assignment was made
    // during this opening.
    _hasAssigned = false;
    // Removed before it is added, so there is one subscription even if an earlier opening left its
    // own behind.
    CompleteHideEvent.Remove(this, &AssignCardPopupView::ReturnToModule);
    CompleteHideEvent.Add(this, &AssignCardPopupView::ReturnToModule);
    // Worked out on opening, so that ReturnToModule can dispatch it once the popup has finished
    // hiding.
    _moduleArgs = {.ModuleType = ModuleDataFactory::GetData(_context->CrewModule->Id).moduleType,
                   .ModuleIndex = _context->CrewModule->Index,
                   .WindowTabType = _context->SpecialCrewMember ? ui::ETabType::Shuttles : ui::ETabType::Crew};
    // Needs influence both the figures and whether the member is alive, so a change refreshes the
    // button as well.
    for (Parameter* need : Member()->Needs()) {
        need->OnCurrentValueChanged.Add(this, [this] {
            UpdateButton();
            UpdateFigures();
        });
    }
    Card().Productivity->GetObject().SetActive(true);
    UpdateFigures();
    UpdateButton();
}

void AssignCardPopupView::OnDisable() {
    // The handlers capture this popup, while the member lives on after it closes.
    for (Parameter* need : Member()->Needs()) need->OnCurrentValueChanged.RemoveAll(this);
    CrewBioPopup::OnDisable();
}

// Total and morale come from the service in percent and are shown as factors: 150 becomes 1.5.
// Both use the job of the target seat, not the member's present one.
void AssignCardPopupView::UpdateFigures() {
    const ECrewMemberOccupation job = SeatJob(_context->CrewModule->Id, _context->SpecialCrewMember);
    const float total = _productivity->GetCrewMemberTotalProductivity(*Member(), job, true);
    const float morale = _productivity->GetMoraleProductivity(*Member(), job);
    const std::string& id = _context->CrewModule->Id;
    Card().Productivity->SetProductivityData(total / 100, FigureModuleId(id));
    Card().Productivity->SetMoraleProductivityBonus(morale / 100, CrewMemberExtender::GetMorale(*Member()));
}

void AssignCardPopupView::UpdateButton() {
    const CrewMemberPtr& member = Member();
    const CrewList assigned = _station->GetAllAssignedCrew();
    // A living member can be assigned in three cases: the seat is taken over from someone, the
    // member already has a seat and only moves, or the service still has room. The first two need
    // no extra place, so CanAssign is asked last.
    _canAssign = member->IsAlive() &&
                 (_context->CrewToUnAssign || std::ranges::count(assigned, member) > 0 || _crewService->CanAssign());
    _widgets.Button->SetListener(Callback<>(this, &AssignCardPopupView::Assign));
    if (_canAssign)
        _widgets.Button->SetDefaultState();
    else
        _widgets.Button->SetInactiveState();
    // The message is for living members only. A dead one also makes the button inactive, but a
    // lack of beds is not the reason.
    const bool isOutOfBeds = member->IsAlive() && !_canAssign;
    _widgets.OutOfBeds->GetObject().SetActive(isOutOfBeds);
    if (isOutOfBeds) _widgets.OutOfBeds->SetText(_localization->GetTranslation(NoFreeBedKey(*_stationConfig)));
}

// Carries out the choice. A member who already has a seat is reassigned and the popup hides, which
// leads back to the module. A free member is assigned, and the camera goes to the spawn position
// instead. If that assignment does not take hold, the popup stays open and usable.
void AssignCardPopupView::Assign() {
    if (!IsActiveAndEnabled()) return;
    const CrewMemberPtr member = Member();
    if (!member->IsAlive()) return;
    // After a successful assignment a further tap only closes the popup, so nothing is assigned or
    // reported twice.
    if (_hasAssigned) {
        Hide();
        return;
    }
    // The look can be older than the beds; a tap without a bed does nothing.
    UpdateButton();
    if (!_canAssign) return;
    const CrewModulePtr target = _context->CrewModule;
    // Written before the service calls, so that the member already carries the index when they
    // run.
    member->ShuttleIndex = _context->ShuttleIndex;
    if (_context->CrewToUnAssign) {
        // The member to be replaced may have left the seat since the popup opened. Dismissing is
        // limited to the case where the target still holds that member.
        if (_assignments->GetCrewMemberAssignmentModule(_context->CrewToUnAssign) == target) {
            _crewService->Dismiss(target, _context->CrewToUnAssign);
        }
    }
    // Set before Hide, because ReturnToModule reads it when the hiding completes.
    _hasAssigned = true;
    if (member->CurrentState == CrewMemberState::Assigned) {
        _crewService->Reassign(member, target, _context->SpecialCrewMember);
        Hide();
    } else {
        // Taken off before the popup closes, or the return to the module would compete with the
        // camera move to the spawn position.
        CompleteHideEvent.Remove(this, &AssignCardPopupView::ReturnToModule);
        _crewService->Assign(member, target, _context->SpecialCrewMember, false);
        // The member's state shows whether the service accepted the assignment. If not, the flag
        // and the hide handler are put back as they were, so the player can try again or close the
        // popup, and nothing is reported.
        if (member->CurrentState != CrewMemberState::Assigned) {
            _hasAssigned = false;
            CompleteHideEvent.Add(this, &AssignCardPopupView::ReturnToModule);
            return;
        }
        // While the main tutorials are still running, the camera is left alone. Without a tutorial
        // service it moves.
        if (!_tutorial || _tutorial->IsMainTutorialsCompleted()) {
            if (_focusCamera) _focusCamera->Dispatch(_crewService->SpawnPosition, {});
            if (_zoomCamera) _zoomCamera->Dispatch(kZoomAfterAssignment, {});
            if (_camera) _camera->EnableCamera(true);
        }
        _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
        _closeWindow->Dispatch(ui::WindowLayers::Popup);
        if (_dialogClosed) _dialogClosed->Dispatch();
    }
    // Reached only after a reassignment or a confirmed assignment. The index counts from zero and
    // is reported from one, so index 0 gives the target's id followed by "- 1".
    _crewAnalytics->OnCrewAssigned(member->Id, EnumName(member->Occupation), EnumName(member->Rarity),
                                   _context->SpecialCrewMember, target->Id,
                                   Format("{0} - {1}", target->Id, target->Index + 1), ModuleLevelOf(target));
}

void AssignCardPopupView::ReturnToModule() {
    // Removes itself, so it runs once per opening. Closing the popup without an assignment leads
    // nowhere.
    CompleteHideEvent.Remove(this, &AssignCardPopupView::ReturnToModule);
    if (_hasAssigned) _selectModule->Dispatch(_moduleArgs);
}

}  // namespace orbika::crew
