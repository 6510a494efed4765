/*
 * Builds the cards of a module's seats and turns taps on them into windows and service calls.
 * `Build` is the centre: it throws away the old cards, makes one for each place and puts it in its
 * locked, empty or member state. A card then listens to its member and redraws itself in place,
 * while a change of who sits where goes through another `Build`. Cards only raise events. The
 * panel holds the module and the services and decides what a tap does.
 */
#include "module_window/crew_tab/crew_panel.h"

#include <algorithm>

#include "camera/api/camera_focuser.h"
#include "crew/api/crew_display.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "crew/api/crew_windows.h"
#include "crew/api/productivity.h"
#include "engine/canvas/canvas.h"
#include "engine/core/world.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "station/api/module.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/hints.h"

namespace orbika::module_window {

using crew::CrewMemberPtr;
using crew::ECrewMemberOccupation;

// One seat of the crew tab: its member, an empty seat, or one that opens at a higher level.
class ModuleAstronautCatalogItem : public Component {
public:
    struct Widgets {
        Ref<crew::CrewMemberIconView> Avatar;
        Ref<kit::ChunkyButton> AvatarButton;
        Ref<Image> Profession;
        Ref<Text> Name;
        Ref<Text> Hint;
        Ref<Text> Productivity;
        Ref<Image> Morale;
        Ref<Text> MoraleLabel;
        Ref<kit::ChunkyButton> Info;
        Ref<kit::ChunkyButton> Assign;
        Ref<kit::ChunkyButton> Dismiss;
        Ref<kit::ChunkyButton> Replace;
        Ref<kit::ChunkyButton> Revive;
        Ref<Image> Lock;
        Ref<Image> Empty;
        Ref<Text> Job;
        Ref<SceneObject> Buttons;
    };
    explicit ModuleAstronautCatalogItem(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Raised by the taps that `Bind` wires. Those that carry a member are raised only while the
    // card holds one.
    Event<> OnAssignRequestAction;
    Event<CrewMemberPtr> OnDismissRequestAction;
    Event<CrewMemberPtr> OnReplaceRequestAction;
    Event<CrewMemberPtr> OnReviveRequestAction;
    Event<CrewMemberPtr> OnOpenMember;
    // Where its information button is, for the hint bubble.
    Event<Vec2, Vec2> OnHintRequestAction;

    const CrewMemberPtr& Member() const { return _member; }

    // Wires the buttons. The handlers read `_member` at the time of the tap, so one wiring serves
    // whatever member the card shows later, and a tap without a member does nothing.
    void Bind() {
        _widgets.Assign->OnClick.Add(this, [this] { OnAssignRequestAction.Invoke(); });
        _widgets.Dismiss->OnClick.Add(this, [this] {
            if (_member) OnDismissRequestAction.Invoke(_member);
        });
        _widgets.Replace->OnClick.Add(this, [this] {
            if (_member) OnReplaceRequestAction.Invoke(_member);
        });
        _widgets.Revive->OnClick.Add(this, [this] {
            if (_member) OnReviveRequestAction.Invoke(_member);
        });
        _widgets.AvatarButton->OnClick.Add(this, [this] {
            if (_member) OnOpenMember.Invoke(_member);
        });
        _widgets.Info->OnClick.Add(this, [this] {
            const Vec3 at = _widgets.Info->GetObject().Position();
            const Vec2 size = RectTransform::Of(_widgets.Info->GetObject()).GetRect().Size();
            OnHintRequestAction.Invoke({at.x, at.y}, size);
        });
    }

    // Keeps the translated name in `_occupationName`, which the locked, empty and member states
    // all write into the job line. It therefore has to run before any of them.
    void SetOccupation(framework::ILocalization& localization, ECrewMemberOccupation occupation) {
        _widgets.Profession->SetSprite(crew::JobSpriteCollection::GetJobSprite(occupation));
        _occupationName = localization.GetTranslation("Menus/module_crew_profession_" + ToLower(EnumName(occupation)));
    }

    // Shows a seat that is not open yet. Letting go of the member first stops its events from
    // redrawing the card as occupied.
    void SetLocked(framework::ILocalization& localization, int level) {
        Forget();
        ShowButtons(false, false, false, false);
        _widgets.Buttons->SetActive(false);
        ShowPortrait(false, true);
        SetShown(_widgets.Productivity, false);
        SetShown(_widgets.MoraleLabel, false);
        SetShown(_widgets.Hint, true);
        _widgets.Name->SetText(localization.GetTranslation("Menus/module_crew_seat_locked"));
        _widgets.Job->SetText(_occupationName);
        // A level of zero or less leaves the hint blank.
        _widgets.Hint->SetText(level > 0 ? localization.GetLocale("Menus/module_crew_slot_locked", level) : "");
    }

    // Shows an open seat that nobody holds. `moduleHasCrew` changes only the wording of the hint.
    void ShowEmpty(framework::ILocalization& localization, bool moduleHasCrew) {
        Forget();
        ShowButtons(true, false, false, false);
        _widgets.Buttons->SetActive(true);
        ShowPortrait(false, false);
        SetShown(_widgets.Productivity, false);
        SetShown(_widgets.MoraleLabel, false);
        SetShown(_widgets.Hint, true);
        _widgets.Name->SetText(localization.GetTranslation("Menus/module_crew_seat_free"));
        _widgets.Job->SetText(_occupationName);
        _widgets.Hint->SetText(localization.GetTranslation(moduleHasCrew ? "Menus/module_crew_slot_free_more"
                                                                         : "Menus/module_crew_slot_free"));
    }

    // Binds the card to a member and draws it. The two services are borrowed and may be null:
    // without them the figures are 0 and the rank mark stays off. They are stored before `Redraw`,
    // which reads them.
    void ShowMember(const CrewMemberPtr& member, const crew::CrewModule& module,
                    crew::IProductivityService* productivity, const crew::ICrewProgressionManager* progression) {
        _moduleId = module.Id;
        _productivity = productivity;
        _progression = progression;
        // Subscribes only when the member changes, so showing the same one again redraws without
        // stacking handlers. `Forget` has to come before the assignment, because it unsubscribes
        // from the old member and then clears the field.
        if (member != _member) {
            Forget();
            _member = member;
            // Takes arguments of any kind, so that one handler fits events with different
            // signatures. While the card is hidden a change is not drawn, and it shows at the next
            // redraw.
            const auto redraw = [this](const auto&...) {
                if (GetObject().IsActiveInHierarchy()) Redraw();
            };
            member->OnDeath.Add(this, redraw);
            member->OnRevival.Add(this, redraw);
            member->OnStateChange.Add(this, redraw);
            member->OnCyclePhaseChange.Add(this, redraw);
            // Rank and cards touch only the mark. A full redraw would also compare the morale
            // bonus with itself and so wipe its plus or minus sign.
            member->OnRankIncreased.Add(this, [this] { ShowRankUpMark(); });
            member->OnCardsChanged.Add(this, [this] { ShowRankUpMark(); });
        }
        Redraw();
    }

private:
    // Draws the whole card from the member's present state. It needs `_moduleId` and
    // `_occupationName` to be set already.
    void Redraw() {
        if (!_member) return;
        const crew::CrewMember& member = *_member;
        const bool alive = member.IsAlive();
        // A living member can be dismissed or replaced, a dead one only revived.
        ShowButtons(false, alive, alive, !alive);
        _widgets.Buttons->SetActive(true);
        ShowPortrait(true, false);
        SetShown(_widgets.Hint, false);
        _widgets.Avatar->ShowMember(member);
        if (!alive) _widgets.Avatar->SetDeceasedState();
        ShowRankUpMark();
        _widgets.Name->SetText(member.Name);
        _widgets.Job->SetText(_occupationName);

        // The job whose productivity is asked for follows from the module, not from the member or
        // the seat: scientist for "power" and "oxygen", engineer for every other id.
        const ECrewMemberOccupation job = _moduleId == "power" || _moduleId == "oxygen"
                                              ? ECrewMemberOccupation::Scientist
                                              : ECrewMemberOccupation::Engineer;
        const float total = _productivity ? _productivity->GetCrewMemberTotalProductivity(member, job, true) : 0;
        std::string sprite = "ui_icn_productivity";
        // The lookup throws for an id that it has no sprite for. The general icon set above then
        // stays, and the card is still drawn.
        try {
            sprite = crew::ProductivityDataCollection::GetProductivitySpritePath(_moduleId);
        } catch (const std::out_of_range&) {
        }
        // The total is divided by 100 before it is formatted, so 150 reaches the formatter as 1.5.
        _widgets.Productivity->SetText(
            fmt::format("x <sprite=\"{}\" index=0> {}", sprite,
                        framework::ModifiedStringFormatter::ToProductivityFormat(total / 100, 3, 2, true)));
        SetShown(_widgets.Productivity, true);
        _widgets.Morale->SetSprite(
            alive ? crew::MoraleSpriteCollection::GetMoraleSprite(crew::CrewMemberExtender::GetMorale(member))
                  : crew::MoraleSpriteCollection::DeadSprite());
        ShowMoraleBonus(alive, _productivity ? _productivity->GetMoraleProductivity(member, job) / 100 : 0);
    }

    // Sets the mark both ways, so it also goes out when the member dies or the rank can no longer
    // rise.
    void ShowRankUpMark() {
        if (!_member) return;
        const crew::CrewMember& member = *_member;
        _widgets.Avatar->SetUpgradeIconState(
            member.IsAlive() && _progression &&
            _progression->CanUpgradeRank(member.Rarity, member.CurrentRank, member.CardAmount));
    }

    // The morale's share of the productivity, and whether it rose since it was last shown.
    void ShowMoraleBonus(bool alive, float bonus) {
        SetShown(_widgets.MoraleLabel, true);
        // Returns before `_previousMoraleValue` is written, so after a revival the bonus is
        // compared with the last one drawn while the member lived.
        if (!alive) {
            _widgets.MoraleLabel->SetText("-");
            _widgets.MoraleLabel->SetColor(Color::White());
            return;
        }
        // The sign tells the direction of the change, not whether the bonus is negative, as the
        // number is printed without its own sign. After 0.2, a bonus of 0.3 shows a green plus,
        // 0.1 a minus in the bad colour, and 0.2 again no sign but still green.
        const char* sign = bonus > _previousMoraleValue ? "+" : bonus < _previousMoraleValue ? "-" : "";
        _widgets.MoraleLabel->SetText(fmt::format(
            "{} {}", sign, framework::ModifiedStringFormatter::ToFixedDigitsFormat(std::abs(bonus), 3, 2, true)));
        _widgets.MoraleLabel->SetColor(bonus >= _previousMoraleValue ? theme::kGreen : theme::kTextBad);
        _previousMoraleValue = bonus;
    }

    // Chooses between the member's face, the lock and the empty seat. The empty picture shows when
    // neither flag is set, and no caller sets both, so just one of the three is visible.
    void ShowPortrait(bool member, bool locked) {
        SetShown(_widgets.AvatarButton, member);
        SetShown(_widgets.Morale, member);
        SetShown(_widgets.Lock, locked);
        SetShown(_widgets.Empty, !member && !locked);
    }

    // The information button follows `assign`, so the hint is offered only on an empty seat.
    void ShowButtons(bool assign, bool dismiss, bool replace, bool revive) {
        SetShown(_widgets.Info, assign);
        SetShown(_widgets.Assign, assign);
        SetShown(_widgets.Dismiss, dismiss);
        SetShown(_widgets.Replace, replace);
        SetShown(_widgets.Revive, revive);
    }

    // Ends the card's subscriptions and lets go of the member. The handlers must be removed while
    // the pointer is still held, hence the order. Without a member it does nothing, so it may be
    // called at any time.
    void Forget() {
        if (!_member) return;
        _member->OnDeath.RemoveAll(this);
        _member->OnRevival.RemoveAll(this);
        _member->OnStateChange.RemoveAll(this);
        _member->OnCyclePhaseChange.RemoveAll(this);
        _member->OnRankIncreased.RemoveAll(this);
        _member->OnCardsChanged.RemoveAll(this);
        _member = nullptr;
        _widgets.Avatar->SetUpgradeIconState(false);
    }

    // The handlers hold a plain `this`, and the member can live longer than the card, so they must
    // not stay behind.
    void OnDestroy() override { Forget(); }

    Widgets _widgets;
    CrewMemberPtr _member;
    std::string _moduleId;
    std::string _occupationName;
    // Borrowed from the panel, which passes null for a service that is not there.
    crew::IProductivityService* _productivity = nullptr;
    const crew::ICrewProgressionManager* _progression = nullptr;
    // The bonus last drawn for a living member. A new card starts from 0, so its first positive
    // bonus shows a plus.
    float _previousMoraleValue = 0;
};

namespace {

constexpr float kCardHeight = 360;
// Where the hint bubble stands, as shares of the window's width: the first for cards of even
// index, the second for those of odd index.
constexpr float kFirstGroupPositionRatio = 0.27f;
constexpr float kSecondGroupPositionRatio = 0.46f;
constexpr const char* kHintTextLocKey = "Hints/assign_crew_module_menu_hint";
constexpr Vec3 kFocusCameraOffset{0, 0, 0};
constexpr float kZoomCamera = 15;

// Where the camera looks, from the module's first cell, so that the crew at work shows beside the window.
Vec3 BubbleOffset(station::EModuleType type) {
    // Types that are not listed get no offset, so the camera frames the first cell itself.
    switch (type) {
        case station::EModuleType::PowerModule:
        case station::EModuleType::OxygenModule: return {-1.4f, -5.63f, 0};
        case station::EModuleType::FoodModule: return {19, 8, -5};
        case station::EModuleType::MiningModule: return {13, 10, 0};
        default: return {};
    }
}

// Builds the widgets of one card and hands them to its component. The card has no handlers and no
// state yet: `Build` has to call `Bind`, `SetOccupation` and one of the three state methods.
Ref<ModuleAstronautCatalogItem> AddCard(RectTransform& list, int index) {
    const auto card = kit::Card(Ui(list.GetObject())).Named("Seat" + std::to_string(index));
    const Ui column = card.Column(kInnerGap).Pad(Edges::All(18));
    ModuleAstronautCatalogItem::Widgets widgets;
    const Ui top = column.Child("Top").Row(kInnerGap, Anchor::kTop);
    const Ui portrait = kit::Well(top).Named("Portrait").Size(150, 150);
    widgets.AvatarButton = kit::IconButton(portrait, {}, kit::ButtonColor::Navy, 150).Named("Avatar").Stretch();
    // Its own icon is left unused: the picture goes on the face.
    widgets.AvatarButton->Icon()->GetObject().SetActive(false);
    widgets.Avatar = crew::Portrait(Ui(widgets.AvatarButton->Face()->GetObject())).Stretch(Edges::All(6));
    widgets.Lock = kit::Icon(portrait, "UI/Icons/ui_icn_lock", 84).Named("Lock").Hidden();
    widgets.Empty = kit::Icon(portrait, "UI/Icons/ui_icn_crew_add", 96).Named("Empty").Hidden();
    widgets.Morale = kit::Icon(portrait, {}, 56).At(Anchor::kBottomRight, 4, -4).Named("Morale");

    const Ui info = top.Child("Info").Column(4).Grow();
    widgets.Name = Line(info, 34, TextAlign::Left).Named("Name");
    const Ui jobRow = info.Child("Job").Row(8);
    widgets.Profession = kit::Icon(jobRow, {}, 40).Named("Profession");
    widgets.Job = Line(jobRow, 30, TextAlign::Left, theme::kTextSecondary).Named("JobName").Grow();
    widgets.Info = HintButton(jobRow);
    // Room for three lines, so that a longer hint stays above the buttons.
    widgets.Hint = Prose(info).Named("SeatHint").Height(90);
    const Ui figures = info.Child("Figures").Row(kInnerGap);
    widgets.Productivity = Line(figures, 32, TextAlign::Left, theme::kGreen).Named("Productivity");
    widgets.MoraleLabel = Line(figures, 30, TextAlign::Left).Named("MoraleBonus");

    const Ui buttons = column.Child("Buttons").Row(kInnerGap).Height(theme::kTapTarget);
    widgets.Assign = kit::Button(buttons, kit::Term("Menus/module_crew_button_assign")).Named("Assign").Grow();
    AddMarker(widgets.Assign->GetObject(), markers::kAssignCrew);
    widgets.Replace = kit::Button(buttons, kit::Term("Menus/module_crew_button_replace"), kit::ButtonColor::Blue)
                          .Named("Replace")
                          .Grow();
    widgets.Dismiss = kit::IconButton(buttons, "UI/Icons/ui_icn_remove", kit::ButtonColor::Red).Named("Dismiss");
    widgets.Revive = kit::Button(buttons, kit::Term("Menus/module_crew_button_revive"), kit::ButtonColor::Violet)
                         .Named("Revive")
                         .Grow();
    AddMarker(widgets.Revive->GetObject(), markers::kReviveCrew);
    // The row itself is kept too, because a locked seat hides it as a whole.
    widgets.Buttons = buttons.GetObject();
    return card.Add<ModuleAstronautCatalogItem>(widgets);
}

}  // namespace

UiNode<ModuleCrewPanelView> ModuleCrewPanelView::AddTo(Ui parent) {
    // Two columns. `Build` relies on that when it rounds the places up to an even number and when
    // it places a hint by whether the index is even.
    const kit::Scroll list = kit::ScrollGrid(parent.Child("Crew").Stretch(), 2, {460, kCardHeight}, kInnerGap);
    return list.View.Add<ModuleCrewPanelView>(Widgets{list.Items});
}

void ModuleCrewPanelView::OnCreate() { _crewService->OnDiscarded.Add(this, &ModuleCrewPanelView::OnDiscarded); }

// With 2 seats open and 3 members at work this gives 3, and with 4 seats and 1 member it gives 4.
int SeatsShown(const crew::CrewModule& module) { return std::max(module.MaxCrewCount(), module.CurrentCrewCount()); }

// Draws the tab and then points the camera at the module. `Redraw` has to come first, since it
// sets the `_module` that the camera part reads.
void ModuleCrewPanelView::Show(const CrewPopupOptions& options) {
    GetObject().SetActive(true);
    Redraw(options);
    const station::IModule* module = _module ? _module->Model().get() : nullptr;
    // Without a module, or with one that occupies no cells, there is nothing to look at, and the
    // zoom is left alone as well.
    if (!module || module->OccupiedCells().empty()) return;
    // Focusing needs the controller too, because the offset is worked out from it. The zoom below
    // needs only its own signal.
    if (_focusCamera && _cameraController) {
        const Vec3 target = module->OccupiedCells().front()->Position() + BubbleOffset(module->ModuleType());
        _focusCamera->Dispatch(
            target + kFocusCameraOffset + camera::FramedAboveWindowOffset(*_cameraController, kZoomCamera), {});
    }
    if (_zoomCamera) _zoomCamera->Dispatch(kZoomCamera, {});
}

// Changes the module and the cards but leaves the camera where it is, unlike `Show`.
void ModuleCrewPanelView::Redraw(const CrewPopupOptions& options) {
    _module = options.Module;
    Build();
}

// Rebuilds only if the changed module is the one on show.
void ModuleCrewPanelView::Refresh(const station::IModule& module) {
    if (_module && module.Id() == _module->ModuleId()) Build();
}

void ModuleCrewPanelView::Hide() {
    ClearItems(*_widgets.Cards);
    _cards.clear();
    GetObject().SetActive(false);
}

// Remakes all the cards from the module's present crew. The objects and `_cards` are cleared
// together, so that the list keeps no reference to a removed card. A null module leaves the tab
// empty.
void ModuleCrewPanelView::Build() {
    ClearItems(*_widgets.Cards);
    _cards.clear();
    if (!_module) return;
    const crew::CrewModule& module = *_module;
    const int seats = SeatsShown(module);
    const int absolute = module.AbsolutMaxCrewSize();
    const std::vector<ECrewMemberOccupation> recommended = module.RecommendedOccupations();
    // Adds one place to an odd number of seats, or to none: 3 seats make 4 places, 2 stay 2 and 0
    // make 1. The added place becomes a locked card or a filler.
    const int count = seats + (seats % 2 == 1 || seats < 1 ? 1 : 0);
    ECrewMemberOccupation occupation = ECrewMemberOccupation::Engineer;
    for (int index = 0; index < count; ++index) {
        // `occupation` lives outside the loop, so seats past the end of the recommended list
        // repeat its last entry. One recommended scientist and 3 seats give three scientists, and
        // an empty list gives engineers.
        if (index < static_cast<int>(recommended.size())) occupation = recommended[index];
        // The added place is a filler when the module can open no more seats. With 3 seats and an
        // absolute maximum of 3, index 3 is a filler, and with a maximum of 4 it is a locked card.
        // A filler is not put into `_cards`, so `CardCount` leaves it out.
        if (index >= seats && seats >= absolute) {
            // Fills the grid's last row.
            Ui(_widgets.Cards->GetObject()).Child("Filler").Picture({}, Color::White().WithAlpha(0));
            continue;
        }
        const Ref<ModuleAstronautCatalogItem> card = AddCard(*_widgets.Cards, index);
        card->Bind();
        card->SetOccupation(*_localization, occupation);
        card->OnAssignRequestAction.Add(this, [this] {
            Assign();
            if (_assignTapped) _assignTapped->Dispatch();
        });
        // The index is copied into the handler, which needs it at the time of the tap to choose
        // the share.
        card->OnHintRequestAction.Add(this, [this, index](Vec2 position, Vec2 size) {
            // Shares of the window's width, which is the screen's but on a screen wider than the reference.
            const Rect window = CanvasScaler().ReferenceColumn(World::Current().ScreenSize());
            const float share = index % 2 == 0 ? kFirstGroupPositionRatio : kSecondGroupPositionRatio;
            // In a window 1000 wide that begins at 100, card 0 gets 370 and card 1 gets 560.
            const float column = window.Min.x + share * window.Width();
            ui::ShowHintSignalArgs args({_localization->GetTranslation(kHintTextLocKey)});
            args.SetPosition({column, position.y + size.y / 2}, {position.x - size.y / 2, 0});
            _showHint->Dispatch(args);
        });
        card->OnDismissRequestAction.Add(this, &ModuleCrewPanelView::Dismiss);
        card->OnReplaceRequestAction.Add(this, &ModuleCrewPanelView::Replace);
        card->OnReviveRequestAction.Add(this, &ModuleCrewPanelView::Revive);
        card->OnOpenMember.Add(this, [this](const CrewMemberPtr& member) {
            auto options = crew::MemberOptions(member, "ModuleWindow");
            options->CrewModule = _module;
            // Asked at the time of the tap, so a member who has died since the card was made leads
            // to the revive popup. That one is forced, while the popup of a living member waits in
            // the queue.
            if (member->IsAlive()) {
                _openWindow->Open<crew::UpgradableCrewPopupView>(
                    {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Queued});
            } else {
                _openWindow->Open<crew::CrewRevivePopup>(
                    {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
            }
        });
        // Only the one added place gets here, so the seat asked about is the next to open: number
        // 4 when 3 are shown. No member is lost to this branch, because `SeatsShown` is never less
        // than the crew count.
        if (index >= seats) {
            card->SetLocked(*_localization, module.BecameAvailableAt(seats + 1));
        } else if (index < module.CurrentCrewCount()) {
            card->ShowMember(module.AllCrew[index], module, _productivity.Get(), _progression.Get());
        } else {
            card->ShowEmpty(*_localization, module.CurrentCrewCount() > 0);
        }
        _cards.push_back(card);
    }
}

// Opens the assignment window with everyone sorted into those who have a post and those who have
// none.
void ModuleCrewPanelView::Assign() {
    if (!_module) return;
    auto options = std::make_shared<crew::AssignWindowOptions>();
    options->Module = _module;
    for (const crew::CrewModulePtr& other : _station->Modules) {
        // Pilots are added before the check below, so those of this module count as assigned too.
        // Its regular crew is left out.
        for (const CrewMemberPtr& pilot : other->AllSpecialCrew) options->AssignedCrewMembers.push_back(pilot);
        if (other == _module) continue;
        for (const CrewMemberPtr& member : other->AllCrew) options->AssignedCrewMembers.push_back(member);
    }
    options->UnassignedCrewMembers = _station->UnassignedCrew;
    _openWindow->Open<crew::AssignCrewWindowView>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

// Called only from a card's event. Cards are made only when there is a module, so `_module` can be
// dereferenced here.
void ModuleCrewPanelView::Replace(const CrewMemberPtr& member) {
    auto options = std::make_shared<crew::ReplaceWindowOptions>();
    options->CrewMember = member;
    options->Module = _module;
    options->AllCrewMembers = _station->GetAllCrewCollection(*_module, false);
    _openWindow->Open<crew::ReplaceCrewWindowView>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void ModuleCrewPanelView::Revive(const CrewMemberPtr& member) {
    _openWindow->Open<crew::CrewRevivePopup>(
        {.WindowOptions = crew::MemberOptions(member), .QueueOptions = ui::QueueOptions::Force});
    if (_tombstoneEnd) _tombstoneEnd->Dispatch();
}

// Finds the module in which the member works, passing over those without living crew, and
// dismisses the member there. It stops at the first match, and a member found nowhere changes
// nothing.
void ModuleCrewPanelView::Dismiss(const CrewMemberPtr& member) {
    for (const crew::CrewModulePtr& module : _station->Modules) {
        if (!module->HasAliveAssignedCrew() || std::ranges::find(module->AllCrew, member) == module->AllCrew.end())
            continue;
        _crewService->Dismiss(module, member);
        Build();
        return;
    }
}

// Rebuilds if a discarded member is on one of the cards. A hidden tab ignores the event.
void ModuleCrewPanelView::OnDiscarded(const CrewMemberPtr& member) {
    if (!GetObject().IsActiveInHierarchy()) return;
    for (const auto& card : _cards) {
        // Has to leave the loop at once, because `Build` clears the `_cards` that it runs over.
        if (card->Member() == member) return Build();
    }
}

}  // namespace orbika::module_window
