/*
 * Draws the shuttles tab of a module's window and carries out what the player asks for there:
 * buying or upgrading a shuttle, and assigning, replacing, reviving or dismissing its pilot. AddTo
 * builds the widget tree; Redraw takes the module from the window's options, binds the handlers
 * once and calls BuildView, which gives the bays their shuttles and pilots and selects the first.
 * A tap on a bay leads to Select and on to ShowStats, which fills the stats and pilot panels. The
 * panels raise events and the view acts on them. Bays count from 0, while prices and pilots count
 * slots from 1.
 */
#include "module_window/shuttles_tab/shuttles_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "balance/api/currencies.h"
#include "balance/api/upgrade_cost.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "crew/api/crew_windows.h"
#include "crew/api/productivity.h"
#include "engine/core/world.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "mining/api/shuttle.h"
#include "module_window/widgets/button_parts.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "sdk/api/balance_helper.h"
#include "station/api/module.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/hints.h"
#include "ui/api/toasts.h"
#include "ui/kit/widgets/pulses.h"

namespace orbika::module_window {
namespace {

constexpr const char* kScKey = "<sprite=\"ui_icn_sc\" index=0>";
constexpr const char* kShuttleHint =
    "Shuttle stopped to mine <sprite=\"ui_icn_auto\" index=0 color=#FD4C24> automatically";
constexpr float kProductionHintVerticalOffset = 10;

// Rounded half to even, and written in its shortest form: 4.25 reads 4.2, and 3.0 reads 3; past a million, the whole
// figure of every amount shown ("3G"), where all its digits, or "1e+30", ran out of the row.
std::string Even(double value, int decimals) {
    using namespace framework::ModifiedStringFormatter;
    if (std::abs(value) >= kShortenedFrom) return ToWholeFigure(value);
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, which by default sends ties to even: 4.25
    // scales to 42.5, rounds to 42 and gives 4.2, where std::round would give 4.3. The plain fmt
    // placeholder then writes no trailing zeros.
    return fmt::format("{}", std::nearbyint(value * scale) / scale);
}

std::string Gain(const char* key, double value, char sign, double change, int decimals) {
    return fmt::format("{} {} <color=#00FF00>{}{}</color>", key, Even(value, decimals), sign, Even(change, decimals));
}

// A level past the rows of the config in use, kept from one that had more, flies and is shown as the top row's.
int ShownLevel(const mining::ISpaceShuttle& shuttle) {
    // A shuttle without save data counts as level 0, which the stats panel draws as one still to
    // buy, with no gains in its parameters.
    return shuttle.SaveData ? std::min(shuttle.SaveData->Level, shuttle.MaxLevel()) : 0;
}

}  // namespace

// A bay of the row

class ModuleShuttleCatalogueItem : public Component {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Button;
        Ref<Image> Shuttle;
        Ref<Image> Pilot;
        Ref<SceneObject> LockPanel;
        Ref<Text> LockText;
        Ref<ui::AlertView> Pin;
        Ref<Image> NewMark;
        Ref<Image> DeadAlert;
    };
    explicit ModuleShuttleCatalogueItem(Widgets widgets) : _widgets(std::move(widgets)) {}

    // The two flags give three states: shut, open, and open and selected. SetDisabled, SetDefault
    // and SetSelected write both together; a new bay starts shut and ignores taps until one of
    // them has opened it.
    bool Disabled = true;
    bool Selected = false;
    bool FirstTime = false;
    Event<ModuleShuttleCatalogueItem&> OnItemSelect;
    kit::ChunkyButton& Button() const { return *_widgets.Button; }

    void Bind() {
        // Adds a handler on each call, so it must run once per bay, which Initialize sees to. A
        // tap on a shut or already selected bay raises nothing.
        _widgets.Button->OnClick.Add(this, [this] {
            if (!Disabled && !Selected) OnItemSelect.Invoke(*this);
        });
    }
    void Give(const Ref<mining::ISpaceShuttle>& shuttle, crew::CrewMemberPtr pilot) {
        // The former pilot's handlers go first. BuildView calls Give again for the same pilot at
        // each refresh, so without this the pilot would collect a second set, and a pilot moved to
        // another bay would still redraw this one.
        ForgetPilot();
        _shuttle = shuttle;
        _pilot = std::move(pilot);
        if (_pilot) {
            _pilot->OnDeath.Add(this, [this] { OnPilotLife(false); });
            _pilot->OnRevival.Add(this, [this] { OnPilotLife(true); });
            _pilot->OnDiscard.Add(this, [this] {
                ForgetPilot();
                RefreshPilot();
            });
            _pilot->OnStateChange.Add(this, [this](const auto&) {
                if (GetObject().IsActiveInHierarchy()) RefreshPilot();
            });
        }
        RefreshShuttle();
        // Drawn with the state the bay had before. BuildView sets the state right after and so
        // dresses the bay again, while Dismiss sets none and relies on this drawing to take the
        // pilot's picture away.
        RefreshPilot();
    }
    void SetSelected() {
        Disabled = false;
        Selected = true;
        _widgets.Button->SetColor(kit::ButtonColor::Blue);
        Dress(true);
        _widgets.Pin->Disable();
        SetShown(_widgets.NewMark, false);
    }
    // NewMark is left as it is: DrawUnlocked switches it on afterwards for a shuttle still to buy,
    // and RefreshShuttle, reached through Dress, switches it off for a bought one.
    void SetDefault() {
        Disabled = false;
        Selected = false;
        _widgets.Button->SetColor(kit::ButtonColor::Navy);
        Dress(true);
        _widgets.Pin->Disable();
    }
    void SetDisabled(framework::ILocalization& localization, int level) {
        Disabled = true;
        Selected = false;
        _widgets.Button->SetColor(kit::ButtonColor::Grey);
        Dress(false);
        _widgets.Pin->Disable();
        SetShown(_widgets.NewMark, false);
        // LockRank gives 0 where no rank can be named, and the lock then stands without text.
        _widgets.LockText->SetText(level > 0 ? localization.GetLocale("Menus/module_shuttle_locked", level) : "");
    }
    void EnablePin() { _widgets.Pin->Enable(); }
    void EnableAlertUnlocked() { SetShown(_widgets.NewMark, true); }
    const Ref<mining::ISpaceShuttle>& Shuttle() const { return _shuttle; }

private:
    // Callers write Disabled before this, because RefreshPilot reads it and would hide the pilot
    // of a bay just opened if it still held the old value.
    void Dress(bool open) {
        _widgets.LockPanel->SetActive(!open);
        SetShown(_widgets.Shuttle, open);
        if (open) {
            RefreshShuttle();
            RefreshPilot();
        } else {
            SetShown(_widgets.Pilot, false);
            SetShown(_widgets.DeadAlert, false);
        }
    }
    void RefreshShuttle() {
        const bool bought = _shuttle && _shuttle->IsBought();
        _widgets.Shuttle->SetColor(bought ? Color::White() : Color::White().WithAlpha(0.35f));
        if (bought) SetShown(_widgets.NewMark, false);
    }
    void RefreshPilot() {
        SetShown(_widgets.Pilot, _pilot != nullptr && !Disabled);
        SetShown(_widgets.DeadAlert, _pilot && !_pilot->IsAlive() && !Disabled);
        if (!_pilot) return;
        const Sprite avatar = crew::CrewMemberExtender::GetAvatarSprite(*_pilot);
        if (!avatar) {
            Log::Error("Can`t found astronaut Icon");
        } else {
            _widgets.Pilot->SetSprite(avatar);
        }
        _widgets.Pilot->SetColor(_pilot->IsAlive() ? Color::White() : Color::Hex(0x8A8FA3));
    }
    void OnPilotLife(bool isAlive) {
        if (!GetObject().IsActiveInHierarchy()) return;
        if (_shuttle) _shuttle->SetPilotLive(isAlive);
        RefreshPilot();
    }
    void ForgetPilot() {
        if (!_pilot) return;
        _pilot->OnDeath.RemoveAll(this);
        _pilot->OnRevival.RemoveAll(this);
        _pilot->OnDiscard.RemoveAll(this);
        _pilot->OnStateChange.RemoveAll(this);
        _pilot = nullptr;
    }
    // The crew member can outlive the bay, so its handlers, which capture the bay, are taken off
    // here.
    void OnDestroy() override { ForgetPilot(); }

    Widgets _widgets;
    Ref<mining::ISpaceShuttle> _shuttle;
    crew::CrewMemberPtr _pilot;
};

// The level line

void ModuleShuttleLevelPanel::SetLevel(framework::ILocalization& localization, int level, bool isMax) {
    _line.Write(localization, level, isMax);
}

// The stats panel

void ModuleShuttleStatsPanel::Init(balance::ICurrency& softCurrency, framework::ILocalization& localization) {
    _softCurrency = softCurrency;
    _localization = &localization;
    // A change of balance touches only the button's state; prices and parameters do not depend on
    // it. While the panel is hidden nothing is done, and the next Redraw that shows a price works
    // the state out anew.
    softCurrency.OnAmountChange.Add(this, [this](balance::ICurrency&, double) {
        if (_shuttle && GetObject().IsActiveInHierarchy()) RefreshButtonState();
    });
    _widgets.UpgradeButton->OnClick.Add(this, [this] {
        OnUpdateButtonClick.Invoke();
        // After a purchase the event has already come back through Select and ShowStats, which
        // stored the new values in these fields, so this draws the same again. After a refused one
        // it draws the former state anew.
        if (_shuttle) Redraw(_shuttle, _slotNumber, _isPilotAlive, _unlockCost);
    });
}

std::string ModuleShuttleStatsPanel::ParametersLine(const mining::ISpaceShuttle& shuttle, const char* resourceKey) {
    const int level = ShownLevel(shuttle);
    const double capacity = shuttle.OreCapacity;
    const double load = shuttle.MiningDuration;
    const double speed = shuttle.MovementSpeed();
    // Gains are written only for a bought shuttle below its top level; one still to buy, or at the
    // top, gets the bare values. Load time is expected to fall with the level, so its gain is the
    // current value less the next: 4.5 going to 4.25 is a change of 0.25, written as 4.5 -0.2,
    // because 2.5 tenths round to 2.
    if (level >= 1 && level < shuttle.MaxLevel()) {
        return Gain(resourceKey, capacity, '+', shuttle.NextOreCapacity() - capacity, 0) + "\t " +
               Gain(kLoadTimeKey, load, '-', load - shuttle.NextMiningDuration(), 1) + "/s\t" +
               Gain(kTravelSpeedKey, speed, '+', shuttle.NextMovementSpeed() - speed, 1);
    }
    return fmt::format("{} {}\t {} {}/s \t {} {}", resourceKey, Even(capacity, 0), kLoadTimeKey, Even(load, 1),
                       kTravelSpeedKey, Even(speed, 1));
}

double ModuleShuttleStatsPanel::Cost() const {
    if (!_shuttle) return 0;
    // A bought shuttle costs its own price for the next level, any other the unlock cost last
    // given to Redraw, which ShowStats leaves at 0 for a bought one.
    return _shuttle->IsBought() ? _shuttle->Price() : _unlockCost;
}

bool ModuleShuttleStatsPanel::IsAvailableForUpgrade() const {
    return _softCurrency && _shuttle && Cost() < _softCurrency->Amount();
}

void ModuleShuttleStatsPanel::Redraw(const Ref<mining::ISpaceShuttle>& shuttle, int slotNumber, bool isPilotAlive,
                                     double unlockCost) {
    // The arguments are kept for the click and currency handlers, which work from these fields
    // later. A null shuttle is stored too, so that those handlers draw nothing, and what was drawn
    // before stays on the panel.
    _shuttle = shuttle;
    _slotNumber = slotNumber;
    _isPilotAlive = isPilotAlive;
    _unlockCost = unlockCost;
    if (!shuttle) return;
    const mining::ISpaceShuttle& ship = *shuttle;
    // Each Redraw goes back to the ore text, so SetPlatinumMiningResource has to be called after
    // it for platinum to show.
    _isPlatinum = false;
    DrawResource();
    _widgets.Name->SetText(_localization->GetLocale("Menus/module_shuttle_name", "0" + std::to_string(slotNumber)));

    const bool hasPilot = ship.IsPilotAssigned();
    // Exactly one of the three labels shows: with no pilot the manual one, with a living pilot the
    // automatic one, with a dead pilot the dead one. isPilotAlive counts only when a pilot is
    // assigned.
    _widgets.AutoMining->SetActive(hasPilot && isPilotAlive);
    _widgets.DeadMining->SetActive(hasPilot && !isPilotAlive);
    _widgets.ManualMining->SetActive(!hasPilot);

    const int level = ShownLevel(ship);
    const int maximum = ship.MaxLevel();
    _widgets.Level->SetLevel(*_localization, level, level >= maximum);
    SetShown(_widgets.UpgradeButton, level < maximum);
    // At the top level the price button is hidden and the replacement button says why, so the
    // return skips the price and the affordability test, which would have no next level to refer
    // to.
    if (level >= maximum) {
        _widgets.DisabledButton->Show(_localization->GetTranslation("Menus/label_max_level"));
        return;
    }
    _widgets.DisabledButton->Hide();
    SetTerm(_widgets.UpgradeButton->Caption(), level == 0 ? "Menus/module_button_buy" : "Menus/module_button_upgrade");
    _widgets.UpgradeButton->SetText(framework::ModifiedStringFormatter::ToIdleFormat(Cost(), true, 1, 2, true));
    RefreshButtonState();
}

void ModuleShuttleStatsPanel::SetPlatinumMiningResource(bool isPlatinum) {
    if (std::exchange(_isPlatinum, isPlatinum) != isPlatinum && _shuttle) DrawResource();
}

void ModuleShuttleStatsPanel::DrawResource() {
    // Reads _shuttle without a test; Redraw and SetPlatinumMiningResource call this only when one
    // is set.
    _widgets.Parameters->SetText(ParametersLine(*_shuttle, ResourceKey()));
    _widgets.Description->SetText(_localization->GetTranslation(
        _isPlatinum ? "Menus/module_shuttle_platinum_description" : "Menus/module_shuttle_ore_description"));
}

void ModuleShuttleStatsPanel::RefreshButtonState() {
    const ButtonSpritePalette palette;
    const bool affordable = IsAvailableForUpgrade();
    const auto& state = affordable ? palette.Active : palette.Inactive;
    Paint(*_widgets.UpgradeButton, state.ButtonSprite, state.ButtonColor);
    _widgets.UpgradeButton->SetInteractable(affordable);
}

// The pilot panel

void ModuleShuttlesAstronautPanel::OnCreate() {
    // The buttons only raise events, which the view binds in Initialize. AssignLocked takes the
    // place of Assign for a shuttle not bought yet, so that the tap is answered with a toast and
    // no assign window opens.
    _widgets.Assign->OnClick.Add(this, [this] { OnAssignRequestAction.Invoke(); });
    _widgets.AssignLocked->OnClick.Add(this, [this] { OnAssignLockedAction.Invoke(); });
    _widgets.Dismiss->OnClick.Add(this, [this] {
        if (_pilot) OnDismissRequestAction.Invoke(_pilot);
    });
    _widgets.Replace->OnClick.Add(this, [this] {
        if (_pilot) OnReplaceRequestAction.Invoke(_pilot);
    });
    _widgets.Revive->OnClick.Add(this, [this] {
        if (_pilot) OnReviveRequestAction.Invoke(_pilot);
    });
}

void ModuleShuttlesAstronautPanel::Init(crew::IProductivityService* productivity,
                                        framework::ILocalization& localization) {
    _productivity = productivity;
    _localization = &localization;
}

void ModuleShuttlesAstronautPanel::RefreshAssignButton() {
    const bool bought = _shuttle && _shuttle->IsBought();
    SetShown(_widgets.AssignLocked, !bought);
    SetShown(_widgets.Assign, bought);
}

void ModuleShuttlesAstronautPanel::Refresh(const crew::CrewMemberPtr& pilot) {
    // Handlers of the former pilot go before the new one is stored, so one pilot at a time drives
    // the panel and repeated refreshes add no duplicates.
    Forget();
    if (!pilot) return SetDefault();
    _pilot = pilot;
    const auto redraw = [this] {
        if (GetObject().IsActiveInHierarchy()) Draw();
    };
    pilot->OnDeath.Add(this, [this, redraw] {
        // The shuttle learns of the death even while the panel is hidden; only the drawing waits
        // for it to be active.
        if (_shuttle) _shuttle->SetPilotLive(false);
        redraw();
    });
    pilot->OnRevival.Add(this, [this, redraw] {
        if (_shuttle) _shuttle->SetPilotLive(true);
        redraw();
    });
    pilot->OnDiscard.Add(this, [this] {
        Forget();
        // Draw dereferences _pilot, which Forget has just cleared, so the empty state is set
        // instead of a redraw.
        SetDefault();
    });
    pilot->OnStateChange.Add(this, [redraw](const auto&) { redraw(); });
    pilot->OnCyclePhaseChange.Add(this, [redraw](const auto&...) { redraw(); });
    Draw();
}

void ModuleShuttlesAstronautPanel::Draw() {
    const crew::CrewMember& pilot = *_pilot;
    const bool alive = pilot.IsAlive();
    _widgets.AvatarRoot->SetActive(true);
    _widgets.AlertIcon->SetActive(false);
    if (crew::CrewMemberExtender::GetAvatarSprite(pilot)) {
        _widgets.Avatar->ShowMember(pilot);
    } else {
        // The avatar shown before stays.
        Log::Error("Can`t found astronaut Icon for astronaut panel");
        _widgets.Avatar->ShowRarity(pilot.Rarity);
    }
    if (!alive) _widgets.Avatar->SetDeceasedState();
    // A pilot in place leaves nothing to assign, so both assign buttons go. A living one can be
    // dismissed or replaced, a dead one only revived.
    SetShown(_widgets.Assign, false);
    SetShown(_widgets.AssignLocked, false);
    SetShown(_widgets.Dismiss, alive);
    SetShown(_widgets.Replace, alive);
    SetShown(_widgets.Revive, !alive);
    _widgets.Name->SetText(pilot.Name);
    const float productivity = _productivity ? _productivity->GetCrewMemberTotalProductivity(
                                                   pilot, crew::ECrewMemberOccupation::Astronaut, true)
                                             : 0;
    // The total comes as a percentage: 150 is passed on as the factor 1.5. Without a productivity
    // service the factor is 0.
    _widgets.Productivity->SetText(
        "<sprite=\"ui_icn_productivity\" index=0> x " +
        framework::ModifiedStringFormatter::ToProductivityFormat(productivity / 100, 3, 2, true));
    _widgets.Productivity->SetColor(alive ? theme::kGreen : theme::kTextSecondary);
}

void ModuleShuttlesAstronautPanel::SetDefault() {
    _widgets.AvatarRoot->SetActive(false);
    _widgets.AlertIcon->SetActive(true);
    SetShown(_widgets.Dismiss, false);
    SetShown(_widgets.Replace, false);
    SetShown(_widgets.Revive, false);
    RefreshAssignButton();
    if (_localization) {
        _widgets.Name->SetText(_localization->GetTranslation("Menus/module_shuttle_no_pilot"));
        _widgets.Productivity->SetText(_localization->GetTranslation("Menus/module_shuttle_pilot_hint"));
    }
    _widgets.Productivity->SetColor(theme::kTextSecondary);
}

void ModuleShuttlesAstronautPanel::Forget() {
    if (!_pilot) return;
    // Mirrors the five events added in Refresh; one added there needs its removal here, or it
    // would go on firing for a pilot no longer shown.
    _pilot->OnDeath.RemoveAll(this);
    _pilot->OnRevival.RemoveAll(this);
    _pilot->OnDiscard.RemoveAll(this);
    _pilot->OnStateChange.RemoveAll(this);
    _pilot->OnCyclePhaseChange.RemoveAll(this);
    _pilot = nullptr;
}

// Building the tab

namespace {

Ref<ModuleShuttleCatalogueItem> AddSlot(Ui row, int index) {
    const Ui place = row.Child("Slot" + std::to_string(index)).Size(150, 150);
    ModuleShuttleCatalogueItem::Widgets widgets;
    widgets.Button = kit::IconButton(place, {}, kit::ButtonColor::Navy, 150).Named("Bay").Stretch();
    // Its own icon is left unused: the picture goes on the face.
    widgets.Button->Icon()->GetObject().SetActive(false);
    const Ui face = Ui(widgets.Button->Face()->GetObject());
    widgets.Shuttle = kit::Icon(face, "UI/Icons/ui_icn_shuttle", 96).Named("Shuttle");
    widgets.Pilot = kit::Icon(face, {}, 56).At(Anchor::kBottomRight, -4, 4).Named("Pilot").Hidden();
    widgets.DeadAlert = kit::Icon(face, "UI/Icons/ui_icn_alert", 40).At(Anchor::kTopLeft, 4, -4).Hidden();
    widgets.NewMark = kit::Icon(face, "UI/Icons/ui_icn_add", 40).At(Anchor::kTopLeft, 4, -4).Hidden();
    const Ui lock = face.Child("Lock").Column(2, Anchor::kCenter).Hidden();
    kit::Icon(lock, "UI/Icons/ui_icn_lock", 60);
    widgets.LockText = Line(lock, 28, TextAlign::Center, theme::kText).Named("LockText");
    widgets.LockPanel = lock.GetObject();
    widgets.Pin = kit::AlertPin(place);
    return place.Add<ModuleShuttleCatalogueItem>(widgets);
}

}  // namespace

UiNode<ModuleShuttlesPanelView> ModuleShuttlesPanelView::AddTo(Ui parent) {
    const Ui root = parent.Child("Shuttles").Column(kInnerGap);
    Widgets widgets;
    const kit::Scroll row = kit::ScrollRow(root, 160, kInnerGap);
    // The order matters: a bay's place in Items is its slot index everywhere below, in the
    // preference keys, in PilotOf and, plus one, in the shuttle prices.
    for (int index = 0; index < kSlotCount; ++index) widgets.Items.push_back(AddSlot(row.Items, index));

    const Ui statsRoot = kit::Panel(root).Named("ShuttleStats").Column(kInnerGap).Pad(Edges::All(20));
    ModuleShuttleStatsPanel::Widgets stats;
    const Ui nameRow = statsRoot.Child("NameRow").Row(kInnerGap);
    stats.Name = Line(nameRow, theme::kNumber.Size, TextAlign::Left).Named("ShuttleName").Grow();
    const Ui level = nameRow.Child("LevelLine").Row(6);
    const Ui current = level.Child("Current").Row(6);
    const auto currentLabel = Line(current, 30, TextAlign::Left, theme::kTextSecondary);
    kit::Icon(current, "UI/Icons/ui_icn_arrow_right", 30);
    const auto nextLabel = Line(level, 30, TextAlign::Left, theme::kGreen).Named("NextLevel");
    stats.Level = level.Add<ModuleShuttleLevelPanel>(LevelLine{current.GetObject(), currentLabel, nextLabel});
    widgets.ShuttleHint = HintButton(nameRow);
    stats.Description = Prose(statsRoot).Named("ShuttleDescription").Height(48);
    const Ui parametersRow = statsRoot.Child("Parameters").Row(kInnerGap);
    stats.Parameters = Line(parametersRow, 32, TextAlign::Left).Named("ShuttleParameters").Grow();
    widgets.ProductionHint = HintButton(parametersRow);
    const Ui bottom = statsRoot.Child("Mode").Row(theme::kGap, Anchor::kCenter);
    const Ui modes = bottom.Child("Modes").Grow();
    stats.AutoMining = Line(modes, 32, TextAlign::Left, theme::kGreen, kit::Term("Menus/module_shuttle_auto"))
                           .Named("Auto")
                           .GetObject();
    stats.ManualMining =
        Line(modes, 32, TextAlign::Left, theme::kTextSecondary, kit::Term("Menus/module_shuttle_manual"))
            .Named("Manual")
            .GetObject();
    stats.DeadMining = Line(modes, 32, TextAlign::Left, theme::kTextBad, kit::Term("Menus/module_shuttle_dead"))
                           .Named("Dead")
                           .GetObject();
    const Ui buttonPlace = bottom.Child("ShuttleButton").Size(360, 120);
    stats.UpgradeButton = kit::PriceButton(buttonPlace, "UI/Icons/ui_icn_sc", kit::Term("Menus/module_button_buy"))
                              .Named("UpgradeShuttle")
                              .Stretch();
    AddMarker(stats.UpgradeButton->GetObject(), markers::kUpgradeShuttle);
    // Takes the same place as the price button; ModuleShuttleStatsPanel::Redraw shows one of them
    // and hides the other.
    stats.DisabledButton = UpgradeButtonHidingView::AddTo(buttonPlace).Stretch();
    widgets.Stats = statsRoot.Add<ModuleShuttleStatsPanel>(stats);

    const Ui pilotRoot = kit::Card(root).Named("Pilot").Row(theme::kGap, Anchor::kCenter).Pad(Edges::All(18));
    ModuleShuttlesAstronautPanel::Widgets pilot;
    const Ui portrait = kit::Well(pilotRoot).Size(110, 110);
    pilot.Avatar = crew::Portrait(portrait).Stretch(Edges::All(6));
    pilot.AvatarRoot = pilot.Avatar->GetObject();
    pilot.AlertIcon = kit::Icon(portrait, "UI/Icons/ui_icn_crew_add", 90).GetObject();
    const Ui info = pilotRoot.Child("Info").Column(4).Grow();
    pilot.Name = Line(info, 34, TextAlign::Left).Named("PilotName");
    pilot.Productivity = Line(info, 30, TextAlign::Left, theme::kGreen).Named("PilotProductivity");
    const Ui buttons = pilotRoot.Child("Buttons").Row(kInnerGap);
    pilot.Assign = kit::Button(buttons, kit::Term("Menus/module_crew_button_assign")).Named("AssignPilot");
    AddMarker(pilot.Assign->GetObject(), markers::kAssignPilot);
    pilot.AssignLocked = kit::Button(buttons, kit::Term("Menus/module_crew_button_assign"), kit::ButtonColor::Grey)
                             .Named("AssignLocked");
    pilot.Replace = kit::Button(buttons, kit::Term("Menus/module_crew_button_replace"), kit::ButtonColor::Blue)
                        .Named("ReplacePilot");
    pilot.Dismiss = kit::IconButton(buttons, "UI/Icons/ui_icn_remove", kit::ButtonColor::Red).Named("DismissPilot");
    pilot.Revive = kit::Button(buttons, kit::Term("Menus/module_crew_button_revive"), kit::ButtonColor::Violet)
                       .Named("RevivePilot");
    AddMarker(pilot.Revive->GetObject(), markers::kRevivePilot);
    widgets.Pilot = pilotRoot.Add<ModuleShuttlesAstronautPanel>(pilot);
    // A toast about the pilot comes to rest over the pilot's card.
    widgets.NotificationHolder = pilotRoot.GetObject();
    return root.Add<ModuleShuttlesPanelView>(widgets);
}

void ModuleShuttlesPanelView::OnCreate() {
    _widgets.Stats->OnUpdateButtonClick.Add(this, &ModuleShuttlesPanelView::TryUpgradeShuttle);
    _widgets.ShuttleHint->OnClick.Add(this, [this] {
        if (_selected < 0) return;
        const Vec3 at = _widgets.ShuttleHint->GetObject().Position();
        ui::ShowHintSignalArgs args({kShuttleHint});
        args.SetPosition({at.x, at.y}, {at.x, 0});
        _showHint->Dispatch(args);
    });
    _widgets.ProductionHint->OnClick.Add(this, [this] {
        if (_selected < 0) return;
        const Vec3 at = _widgets.ProductionHint->GetObject().Position();
        // The hint is centred on the screen, not on its button, at a whole number: a width of 1081
        // gives 540. Only its height follows the button, plus the offset.
        const float x = std::floor(World::Current().ScreenSize().x / 2);
        const auto line = [this](const char* key, const char* term) {
            return std::string(key) + " " + _localization->GetTranslation(term);
        };
        const ModuleShuttleStatsPanel& stats = *_widgets.Stats;
        ui::ShowHintSignalArgs args({line(stats.ResourceKey(), "Menus/stat_hint_cargo_capacity"),
                                     line(stats.MiningKey(), "Menus/stat_hint_mining_speed"),
                                     line(stats.SpeedKey(), "Menus/stat_hint_flying_speed")});
        args.SetPosition({x, at.y + kProductionHintVerticalOffset}, {x, 0});
        _showHint->Dispatch(args);
    });
}

void ModuleShuttlesPanelView::Initialize() {
    // exchange returns the former flag, so only the first Redraw gets past this line. A second
    // pass would add each handler again, and one tap on a bay would then select it twice.
    if (std::exchange(_isInitialized, true)) return;
    ModuleShuttlesAstronautPanel& pilot = *_widgets.Pilot;
    pilot.Init(_productivity.Get(), *_localization);
    pilot.OnAssignRequestAction.Add(this, &ModuleShuttlesPanelView::Assign);
    pilot.OnAssignLockedAction.Add(this, [this] {
        // The toast is made with this view as its first argument, the same pointer that Select
        // dispatches to take it down when another bay is chosen.
        auto toast = std::make_shared<ui::AlertNotificationOptions>(
            this, _localization->GetTranslation("Menus/alert_shuttle_buy"));
        toast->Force = true;
        toast->YPosition = _widgets.NotificationHolder->Position().y;
        _showNotification->Dispatch(toast);
    });
    pilot.OnDismissRequestAction.Add(this, &ModuleShuttlesPanelView::Dismiss);
    pilot.OnReplaceRequestAction.Add(this, &ModuleShuttlesPanelView::Replace);
    pilot.OnReviveRequestAction.Add(this, &ModuleShuttlesPanelView::Revive);
    for (size_t index = 0; index < _widgets.Items.size(); ++index) {
        ModuleShuttleCatalogueItem& item = *_widgets.Items[index];
        item.Bind();
        item.OnItemSelect.Add(this, [this, index](ModuleShuttleCatalogueItem&) { Select(static_cast<int>(index)); });
    }
    _widgets.Stats->Init(_wallet->GetCurrency<balance::SoftCurrency>(), *_localization);
}

void ModuleShuttlesPanelView::Show(Callback<> onShown) {
    GetObject().SetActive(true);
    if (onShown) onShown();
}

void ModuleShuttlesPanelView::Hide() { GetObject().SetActive(false); }

Ref<mining::ISpaceShuttlesManager> ModuleShuttlesPanelView::Fleet() const {
    if (!_mining || !_module || !_module->Model()) return nullptr;
    return _mining->GetModuleManager(*_module->Model());
}

bool ModuleShuttlesPanelView::HasFleet(const station::IModule& module) const {
    return _mining && _mining->GetModuleManager(module);
}

const std::vector<Ref<mining::ISpaceShuttle>>& ModuleShuttlesPanelView::Shuttles() const {
    // The static empty list lets the method return a reference when there is no fleet. Otherwise
    // the reference leads into the fleet's own list, so it should not be held across a call such
    // as AddShuttle.
    static const std::vector<Ref<mining::ISpaceShuttle>> kNone;
    const auto fleet = Fleet();
    return fleet ? fleet->ShuttlesList() : kNone;
}

std::string ModuleShuttlesPanelView::KeyOf(const char* prefix, int slot) const {
    // The module's id, its index and the slot are joined without separators: prefix
    // ClickedShuttle, id mine, index 2 and slot 3 give ClickedShuttlemine23. A negative slot
    // leaves the last part out. IsShowPin builds the same form by hand for a module that may be
    // other than _module, so the two must change together.
    std::string key = std::string(prefix) + _module->Id + std::to_string(_module->Index);
    if (slot >= 0) key += std::to_string(slot);
    return key;
}

crew::CrewMemberPtr ModuleShuttlesPanelView::PilotOf(int index) const {
    if (!_module) return nullptr;
    for (const crew::CrewMemberPtr& pilot : _module->AllSpecialCrew) {
        // ShuttleIndex counts from 1, so bay 0 belongs to the pilot with ShuttleIndex 1.
        if (pilot->ShuttleIndex == index + 1) return pilot;
    }
    return nullptr;
}

bool ModuleShuttlesPanelView::IsShowPin(const crew::CrewModulePtr& module) const {
    if (!module || !module->Model()) return false;
    const platform::Preferences& preferences = CurrentHost().Preferences();
    const std::string base = module->Id + std::to_string(module->Index);
    const int seen = preferences.GetInt("OpenTab" + base, 0);
    // Starts at 1 since the first slot never asks for the pin. A later slot does when it is
    // priced, lies above the number stored under OpenTab and was never tapped: with 2 stored and a
    // MaxShuttleCount of 4, slots 1 and 2 are passed over and slot 3 gives true unless it is
    // unpriced or its ClickedShuttle key exists.
    for (int slot = 1; slot < module->Model()->MaxShuttleCount(); ++slot) {
        if (!IsPriced(slot)) continue;
        if (seen < slot && !preferences.HasKey("ClickedShuttle" + base + std::to_string(slot))) return true;
    }
    return false;
}

void ModuleShuttlesPanelView::Redraw(const ModuleWindowOptions& options) {
    Initialize();
    _module = options.CrewOptions.Module;
    if (_module && IsShowPin(_module)) CurrentHost().Preferences().SetInt(KeyOf("OpenTab"), _module->MaxCrewCount());
    BuildView();
    if (!_module || !_module->Model()) return;
    // Runs after BuildView, which reads the same keys to fill FirstTime; written sooner, no slot
    // would count as shown for the first time.
    for (int slot = 0; slot < _module->Model()->MaxShuttleCount(); ++slot) {
        const std::string key = KeyOf("FirstShownShuttle", slot);
        if (CurrentHost().Preferences().GetInt(key, 0) < 1) CurrentHost().Preferences().SetInt(key, 1);
    }
}

void ModuleShuttlesPanelView::Refresh(const station::IModule& module) {
    // Ignores modules other than the one on show. BuildView also moves the selection back to the
    // first bay.
    if (_module && module.Id() == _module->ModuleId()) BuildView();
}

// A slot stands open where the module's level opens it under the config in use and a price is set for it, and
// wherever it holds a shuttle bought: a config that opens fewer slots bounds what may be bought next, never what the
// player bought, and one that opens a slot that no row prices sells nothing there, where it sold it for nothing.
bool ModuleShuttlesPanelView::IsOpen(int index) const {
    if (!_module || !_module->Model()) return false;
    const auto& shuttles = Shuttles();
    if (index >= std::ssize(shuttles) || !shuttles[index]) return false;
    // With a MaxShuttleCount of 2, a bought shuttle at index 3 stays open, while an unbought one
    // there is shut.
    return shuttles[index]->IsBought() || (index < _module->Model()->MaxShuttleCount() && IsPriced(index));
}

bool ModuleShuttlesPanelView::IsPriced(int index) const {
    // Prices are looked up by slot number from 1, bays by index from 0. Without a mining manager
    // nothing is priced.
    return _mining && _mining->GetShuttleCost(index + 1).has_value();
}

// The rank that a locked slot names: the next at which the config in use opens it; for a slot that no rank opens, the
// one of its place (7 for the fourth, 9 for the fifth, and so on) where that lies past the module's top, as for the
// slots past its room; else none (0), as for a slot that a config opening fewer shuttles than its place leaves shut at
// every rank, or a slot that a rank opens and no row prices.
int ModuleShuttlesPanelView::LockRank(int index) const {
    const station::IModule& module = *_module->Model();
    if (index < module.MaxShuttleCount() && !IsPriced(index)) return 0;
    const auto& counts = module.ModuleConfig()->MaxShuttleCount;
    for (int level = module.Level() + 1; level <= std::ssize(counts); ++level) {
        // The entry for a level lies one place before it, as levels start at 1. With counts 1, 1,
        // 2, 2, 3 and a module at level 2, index 1 is first covered at level 3, where 2 exceeds 1,
        // so the lock names 3.
        if (counts[level - 1].MaxShuttleCount > index) return IsPriced(index) ? level : 0;
    }
    const int rank = 2 * index + 1;
    // For index 3 the place gives 7: under a top level of 6 the lock names 7, under a top of 8 it
    // names nothing, since the module would reach 7 and still find the slot shut.
    return rank > module.MaximumLevel() ? rank : 0;
}

void ModuleShuttlesPanelView::BuildView() {
    if (!_module || !_module->Model()) return;
    const auto& shuttles = Shuttles();
    for (int index = 0; index < static_cast<int>(_widgets.Items.size()); ++index) {
        ModuleShuttleCatalogueItem& item = *_widgets.Items[index];
        const Ref<mining::ISpaceShuttle> shuttle =
            index < static_cast<int>(shuttles.size()) ? shuttles[index] : nullptr;
        item.Give(shuttle, PilotOf(index));
        // Taken off every shuttle before the first bay's is added again below; otherwise each
        // rebuild would leave one more handler, and a revival would rebuild the view that many
        // times.
        if (shuttle) shuttle->OnPilotRevival.RemoveAll(this);
        if (!IsOpen(index)) {
            item.SetDisabled(*_localization, LockRank(index));
            continue;
        }
        item.FirstTime = CurrentHost().Preferences().GetInt(KeyOf("FirstShownShuttle", index), 0) < 1;
        if (index == 0) {
            item.SetSelected();
            // Set before the later bays are drawn, because DrawUnlocked compares with _selected to
            // decide on the pin. A rebuild thus brings the selection back to the first bay
            // whichever was chosen before.
            _selected = 0;
            _slotNumber = 1;
            shuttle->OnPilotRevival.Add(this, [this] { BuildView(); });
            ShowStats(0);
        } else {
            DrawUnlocked(index);
        }
    }
}

void ModuleShuttlesPanelView::DrawUnlocked(int index) {
    ModuleShuttleCatalogueItem& item = *_widgets.Items[index];
    // Comes first because it takes the pin away, which the lines below may put back. The first bay
    // ends here and gets neither pin nor mark.
    item.SetDefault();
    if (index == 0) return;
    const auto& shuttle = item.Shuttle();
    if (index != _selected && shuttle && !shuttle->IsActive()) item.EnablePin();
    if (shuttle && !shuttle->IsBought()) item.EnableAlertUnlocked();
}

void ModuleShuttlesPanelView::ShowStats(int index) {
    const Ref<mining::ISpaceShuttle> shuttle = _widgets.Items[index]->Shuttle();
    const crew::CrewMemberPtr pilot = PilotOf(index);
    // The price of a shuttle to buy: one bought is upgraded, and a slot that no row prices is not open, and so never
    // shown unbought.
    const double cost = shuttle && !shuttle->IsBought() && _mining ? _mining->GetShuttleCost(index + 1).value_or(0) : 0;
    _widgets.Stats->Redraw(shuttle, index + 1, pilot && pilot->IsAlive(), cost);
    // The order matters: RefreshAssignButton reads the shuttle just set, and Refresh comes last
    // because with a pilot it hides both assign buttons, one of which the call before has shown.
    _widgets.Pilot->SetShuttle(shuttle);
    _widgets.Pilot->RefreshAssignButton();
    _widgets.Pilot->Refresh(pilot);
}

void ModuleShuttlesPanelView::Select(int index) {
    _hideNotification->Dispatch(this);
    for (int other = 0; other < static_cast<int>(_widgets.Items.size()); ++other) {
        ModuleShuttleCatalogueItem& item = *_widgets.Items[other];
        // A bay shut by the last BuildView stays shut until the next one. One that was open is
        // tested again below, since the config or prices may have changed in between, and it can
        // be shut here.
        if (item.Disabled) continue;
        if (other == index) {
            item.SetSelected();
            _selected = index;
            _slotNumber = index + 1;
            CurrentHost().Preferences().SetInt(KeyOf("FirstShownShuttle", index), 1);
            // This mark keeps IsShowPin from asking for the pin on account of this slot again.
            CurrentHost().Preferences().SetInt(KeyOf("ClickedShuttle", index), 1);
            item.FirstTime = false;
            ShowStats(index);
        } else if (IsOpen(other)) {
            DrawUnlocked(other);
        } else {
            item.SetDisabled(*_localization, LockRank(other));
        }
    }
}

void ModuleShuttlesPanelView::TryUpgradeShuttle() {
    if (_selected < 0 || !_module || !_module->Model()) return;
    const Ref<mining::ISpaceShuttle> shuttle = _widgets.Items[_selected]->Shuttle();
    if (!shuttle || !shuttle->SaveData || shuttle->SaveData->Level >= shuttle->MaxLevel()) return;
    balance::IUpgradeCurrency* soft = nullptr;
    for (const auto& currency : _balance->GetUpgradeCurrencies()) {
        if (currency->Id() == balance::SoftCurrency::kId) soft = currency.get();
    }
    if (!soft) return;
    // Read before UpdateLevel raises the level, as the branch that adds a shuttle to the fleet
    // comes after it. Level 0 to 1 is the purchase; 3 to 4, say, is an upgrade.
    const bool buying = shuttle->SaveData->Level == 0;
    // The slots that the level opens under the config in use bound what may be bought.
    if (buying && _selected >= _module->Model()->MaxShuttleCount()) return;
    const std::optional<double> price = buying ? _mining->GetShuttleCost(_slotNumber) : shuttle->Price();
    // The balance is tested here once more and not left to the button's state. A slot without a
    // price yields an empty optional and stops before the withdrawal, whereas an upgrade takes the
    // shuttle's own price.
    if (!price || *price > soft->Amount()) return;
    const double amount = *price;
    const station::IModule& module = *_module->Model();
    // Every refusal lies above this line, so money is taken only when the level is raised just
    // after.
    _balanceHelper->Withdraw(*soft, amount, buying ? "buy-shuttle" : "upgrade-shuttle", "ModuleShuttlesPanelView",
                             module.Id(), module.Level(), module.Id());
    shuttle->UpdateLevel(shuttle->SaveData->Level + 1);
    if (buying) {
        if (const auto fleet = Fleet()) fleet->AddShuttle(_module->Id, true);
    }
    const int index = _selected;
    _widgets.Items[index]->Selected = false;
    // Selecting the same bay again redraws it, the stats with the next price, and the pilot panel.
    // The call goes straight to Select, so the tap handler's test for an already selected bay
    // plays no part.
    Select(index);
}

void ModuleShuttlesPanelView::Assign() {
    auto options = std::make_shared<crew::AssignWindowOptions>();
    options->Module = _module;
    // Those already placed are listed as assigned: AllCrew of all modules, this one included, and
    // AllSpecialCrew of the others. This module's own AllSpecialCrew is not added by these loops.
    for (const crew::CrewModulePtr& other : _station->Modules) {
        for (const crew::CrewMemberPtr& member : other->AllCrew) options->AssignedCrewMembers.push_back(member);
    }
    for (const crew::CrewModulePtr& other : _station->Modules) {
        if (other == _module) continue;
        for (const crew::CrewMemberPtr& pilot : other->AllSpecialCrew) options->AssignedCrewMembers.push_back(pilot);
    }
    options->UnassignedCrewMembers = _station->UnassignedCrew;
    options->SpecialCrewMember = true;
    options->ShuttleIndex = _slotNumber;
    _openWindow->Open<crew::AssignCrewWindowView>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
    if (_assignOpened) _assignOpened->Dispatch();
}

void ModuleShuttlesPanelView::Replace(const crew::CrewMemberPtr& pilot) {
    auto options = std::make_shared<crew::ReplaceWindowOptions>();
    options->CrewMember = pilot;
    options->Module = _module;
    options->AllCrewMembers = _station->GetAllCrewCollection(*_module, true);
    options->SpecialCrewMember = true;
    options->ShuttleIndex = _slotNumber;
    _openWindow->Open<crew::ReplaceCrewWindowView>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
}

void ModuleShuttlesPanelView::Revive(const crew::CrewMemberPtr& pilot) {
    _openWindow->Open<crew::CrewRevivePopup>(
        {.WindowOptions = crew::MemberOptions(pilot), .QueueOptions = ui::QueueOptions::Force});
    if (_tombstoneEnd) _tombstoneEnd->Dispatch();
}

void ModuleShuttlesPanelView::Dismiss(const crew::CrewMemberPtr& pilot) {
    for (const crew::CrewModulePtr& module : _station->Modules) {
        if (!module->HasAliveAssignedSpecialCrew()) continue;
        if (std::ranges::find(module->AllSpecialCrew, pilot) == module->AllSpecialCrew.end()) continue;
        _crewService->Dismiss(module, pilot);
        // Left right after the dismissal, so the crew lists, which it may have changed, are not
        // walked any further.
        break;
    }
    for (const auto& item : _widgets.Items) {
        // Asked after the dismissal, so that a bay for which PilotOf no longer finds a pilot is
        // given none. The index is the element's address less the start of the vector, so item
        // must stay a reference; a copy would give a meaningless number.
        if (item->Shuttle() && PilotOf(static_cast<int>(&item - _widgets.Items.data())) == nullptr) {
            item->Give(item->Shuttle(), nullptr);
        }
    }
    // A null pilot leads to SetDefault, so the panel offers assigning again.
    _widgets.Pilot->Refresh(nullptr);
}

}  // namespace orbika::module_window
