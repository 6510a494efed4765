/*
 * Draws a module's main panel: title, stat lines, equipment catalogue and level-up button.
 * ModuleMainPanelView::Redraw binds a module, moves the event handlers over to it and hands it to
 * the equipment panel, which fills its catalogue and selects an entry. Later events lead to
 * Recompute for the stat lines and to Refresh for the chosen equipment. Hint and alert requests of
 * the equipment panel travel up through the main panel. Init has to come before an equipment entry
 * is drawn, since the upgrade button reads the currency it binds.
 */
#include "module_window/window/module_panels.h"

#include <cmath>

#include "balance/api/currencies.h"
#include "balance/api/unit_config.h"
#include "balance/api/upgrade_cost.h"
#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_needs.h"
#include "crew/api/crew_widgets.h"
#include "crew/api/productivity.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "critical_events/api/production_bonus_view.h"
#include "engine/canvas/canvas.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "module_window/api/module_window.h"
#include "module_window/stats/module_stats_utility.h"
#include "module_window/widgets/upgrade_buttons.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_generator.h"
#include "station/api/model_abilities.h"
#include "station/api/module_assets.h"
#include "station/api/requirements.h"
#include "station/api/station_config_provider.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/hints.h"
#include "ui/kit/animations/looping_effects.h"
#include "ui/kit/buttons/hold_button.h"
#include "ui/windows/animation/strategies.h"

namespace orbika::module_window {

using balance::EAbilityType;
using framework::ModifiedStringFormatter::ToFigure;
using framework::ModifiedStringFormatter::ToWholeFigure;
using station::EModuleType;

namespace {

constexpr const char* kSpacer = "    ";
// The inside of a rich-text tag, without its angle brackets: white at alpha 4D, which is 77 of 255
// or about 30 percent.
constexpr const char* kInactiveColor = "color=#FFFFFF4D";
constexpr float kWithoutCrewSpacing = -90;
constexpr int kPerBedSockets = 2;
// Production rates are held per second and shown per minute.
constexpr double kPerMinute = 60;
// A change no larger than this counts as none, so rounding noise in a double does not make a stat
// look as if it were about to change.
constexpr float kIgnoreThreshold = 0.00001f;
constexpr const char* kGreen = "#29D446";

// Idx counts from zero, so the module with index 0 is titled with number 1. The command module
// goes without a number.
std::string NumberedTitle(framework::ILocalization& localization, const station::IModule& module) {
    if (module.ModuleType() == EModuleType::CommandModule) return localization.GetTranslation(module.ModuleName());
    return localization.GetLocale(module.ModuleName(), module.Idx() + 1);
}

// Reads just the first entry of the price. A unit with no cost, or with an empty one, counts as
// costing 0.
double FirstCost(const balance::UnitModel& unit) {
    const balance::IUpgradeCost* cost = unit.Cost();
    return cost && !cost->Value().empty() ? cost->Value().front()->Amount() : 0;
}

// The callers here use the result just as a test for the ability, and then ask the unit for the
// value by type.
const balance::UnitAbility* FirstAbility(const balance::UnitModel& unit, EAbilityType type) {
    for (const balance::UnitAbility& ability : unit.Abilities()) {
        if (ability.Type == type) return &ability;
    }
    return nullptr;
}

// Finds the unit's config by address, then the entry for the level after its current one: a unit
// at level 4 looks for ForLevel 5. An empty result means that nothing is asked, and MeetsNext
// takes it as met.
std::vector<station::Requirement> NextEquipmentRequirements(const station::IModule& module,
                                                            const balance::UnitModel& unit) {
    const auto& configs = module.EquipmentConfigs();
    for (const auto& [model, config] : configs) {
        if (model.get() != &unit) continue;
        for (const station::EquipmentUpgradeRequirement& entry : config->EquipmentUpgradeRequirements) {
            if (entry.ForLevel == unit.Level() + 1) return entry.Requirements;
        }
    }
    return {};
}

// Ends a punch that is still running before it starts the next, so two of them never scale the
// same text at once. A null text is ignored.
void Pulse(const Ref<Text>& text) {
    if (!text) return;
    SceneObject& object = text->GetObject();
    Tweens::Kill(object, true);
    Tweens::PunchScale(object, Vec3(0.18f), 0.5f);
}

}  // namespace

// A stat row

UiNode<UIStatsTextItem> UIStatsTextItem::AddTo(Ui parent) {
    const Ui row = kit::Well(parent).Named("Stat").Row(kInnerGap, Anchor::kLeft).Pad(Edges::Sides(20, 6));
    const auto icon = Line(row, theme::kBody.Size, TextAlign::Left).Named("Icon");
    const auto value = Line(row, theme::kBody.Size, TextAlign::Left).Named("Value");
    const auto next = Line(row, theme::kBody.Size, TextAlign::Left).Named("Next");
    return row.Add<UIStatsTextItem>(Widgets{icon, value, next});
}

void UIStatsTextItem::Draw(std::string_view icon, std::string_view value, std::string_view nextValue, bool animate) {
    // Compared before SetText, which overwrites the old text; afterwards there would be nothing
    // left to tell a change by.
    const bool changed = _widgets.ValueText->GetText() != value;
    _widgets.ValueText->SetText(value);
    if (animate && changed) Pulse(_widgets.ValueText);
    _widgets.NextValueText->SetText(nextValue);
    // An empty next value means no change to announce, so its label is hidden and takes no part in
    // the row.
    SetShown(_widgets.NextValueText, !nextValue.empty());
    _widgets.IconText->SetText(icon);
}

// A catalogue entry

class ModuleEquipmentCatalogItem : public Component {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Button;
        Ref<Image> Icon;
        Ref<Text> Level;
        Ref<Image> Plus;
        Ref<Image> Arrow;
    };
    explicit ModuleEquipmentCatalogItem(Widgets widgets) : _widgets(std::move(widgets)) {}

    kit::ChunkyButton& Button() const { return *_widgets.Button; }
    void SetIcon(Sprite sprite) { _widgets.Icon->SetSprite(std::move(sprite)); }
    // The badge states start from here, so nothing of an earlier state stays on: a slot that goes
    // from the plus to a level number must lose the plus.
    void HideAllIndicators() {
        SetShown(_widgets.Level, false);
        SetShown(_widgets.Plus, false);
        SetShown(_widgets.Arrow, false);
    }
    // Sets colours and leaves the badges alone; ApplyStatus hides them right after it.
    void Select() {
        _widgets.Button->SetColor(kit::ButtonColor::Blue);
        _widgets.Icon->SetColor(Color::White());
    }
    void Activate() {
        _widgets.Button->SetColor(kit::ButtonColor::Navy);
        _widgets.Icon->SetColor(Color::White());
    }
    // Dims the picture and nothing else. The button still takes taps, so a unit that is too dear
    // can be selected and read about.
    void Deactivate() {
        _widgets.Button->SetColor(kit::ButtonColor::Navy);
        _widgets.Icon->SetColor(Color::White().WithAlpha(0.45f));
    }
    void SetMaxLevel() { ShowLevel("Max", false); }
    void ShowAddState() {
        Activate();
        HideAllIndicators();
        SetShown(_widgets.Plus, true);
    }
    void SetAvailableState(int level) { ShowLevel(std::to_string(level), true); }
    void SetUpgradeUnavailableState(int level) { ShowLevel(std::to_string(level), false); }

private:
    // Shared by three states: "Max" and a level that cannot be raised now come without the arrow,
    // and a level that can be raised comes with it.
    void ShowLevel(const std::string& text, bool canUpgrade) {
        HideAllIndicators();
        _widgets.Level->SetText(text);
        SetShown(_widgets.Level, true);
        SetShown(_widgets.Arrow, canUpgrade);
    }

    Widgets _widgets;
};

// The level line over the equipment's upgrade button: "Level 3 → Level 4", a lock when the next level waits for a
// higher module rank, the top level, or a lock alone while the unit is not bought yet.
class EquipmentLevelBlock : public Component {
public:
    struct Widgets {
        Ref<Image> GrayBg;
        Ref<SceneObject> LevelPanel;
        Ref<SceneObject> LockedLevelPanel;
        LevelLine Line;
        Ref<Image> NextLevelLock;
    };

    explicit EquipmentLevelBlock(Widgets widgets) : _widgets(std::move(widgets)) {}

    // There are four outcomes. Level 0 shows the lock alone; the top level shows its one text; a
    // level whose next step is allowed shows both labels; and one that waits for the module shows
    // the gray plate, with a lock in place of the next label. At level 3 of 10 with `meets` false,
    // the line reads "Level 3", arrow, lock.
    void Redraw(framework::ILocalization& localization, const balance::UnitModel& unit, bool meets) {
        const int level = unit.Level();
        const bool isMax = level >= unit.MaxLevel();
        _widgets.LevelPanel->SetActive(level != 0);
        _widgets.LockedLevelPanel->SetActive(level == 0);
        SetShown(_widgets.GrayBg, level != 0 && !isMax && !meets);
        // The line and its lock sit inside the level panel, which has just been hidden, so they
        // can keep their old state.
        if (level == 0) return;
        _widgets.Line.Write(localization, level, isMax);
        // LevelLine puts the top-level text into this same label, so it has to be shown at the top
        // whatever `meets` says.
        SetShown(_widgets.Line.NextLabel, isMax || meets);
        SetShown(_widgets.NextLevelLock, !isMax && !meets);
    }

private:
    Widgets _widgets;
};

namespace {

// The level panel and the locked panel fill the same 360 by 40 room, so one of them at most may be
// shown; Redraw switches between them by the unit's level.
Ref<EquipmentLevelBlock> AddEquipmentLevelBlock(Ui parent) {
    constexpr float kSize = 30;
    const Ui root = parent.Child("EquipmentLevelBlock").Size(360, 40);
    EquipmentLevelBlock::Widgets widgets;
    widgets.GrayBg = kit::Well(root).Named("GrayBg").Stretch().Hidden();
    const Ui levelPanel = root.Child("LevelPanel").Stretch().Row(6, Anchor::kCenter);
    const Ui current = levelPanel.Child("CurrentLevelBlock").Row(6, Anchor::kCenter);
    widgets.Line.CurrentLabel =
        Line(current, kSize, TextAlign::Right, theme::kTextSecondary).Named("EquipmentButtonLevel");
    kit::Icon(current, "UI/Icons/ui_icn_arrow_right", kSize);
    widgets.Line.NextLabel = Line(levelPanel, kSize, TextAlign::Left, theme::kGreen).Named("EquipmentButtonNextLevel");
    widgets.NextLevelLock = kit::Icon(levelPanel, "UI/Icons/ui_icn_lock", 34).Named("NextLevelLock").Hidden();
    const Ui locked = root.Child("LockedLevelPanel").Stretch().Row(6, Anchor::kCenter).Hidden();
    kit::Icon(locked, "UI/Icons/ui_icn_lock", 34);
    widgets.LevelPanel = levelPanel.GetObject();
    widgets.LockedLevelPanel = locked.GetObject();
    widgets.Line.CurrentLevelBlock = current.GetObject();
    // LevelLine sets this size again on each write below the top, so it has to match the size the
    // labels were built with.
    widgets.Line.TextSize = kSize;
    return root.Add<EquipmentLevelBlock>(std::move(widgets));
}

// Clamped to the range 1 to 5: rank 6 gets picture 5, and rank 0 gets picture 1.
Sprite RankSprite(int rank) { return Sprite("UI/Icons/ui_icn_rank_" + std::to_string(std::clamp(rank, 1, 5))); }

// The plate is stretched over the button place it is added to. Its rank icon has no sprite until
// RefreshButton passes one to Show.
Ref<UpgradeButtonHidingView> AddModuleLevelLock(Ui parent) {
    constexpr float kLockSize = 64;
    constexpr float kRankSize = 96;
    const auto plate = kit::Well(parent).Named("ModuleLevelLock").Stretch().Hidden();
    const Ui row = plate.Child("Icons").Stretch().Row(kInnerGap, Anchor::kCenter);
    kit::Icon(row, "UI/Icons/ui_icn_lock", kLockSize);
    const auto rank = kit::Icon(row, {}, kRankSize).Named("Rank");
    return plate.Add<UpgradeButtonHidingView>(
        UpgradeButtonHidingView::Widgets{.Background = plate, .ButtonIcon = rank});
}

Ref<ModuleEquipmentCatalogItem> AddCatalogItem(RectTransform& list, const std::string& name) {
    const Ui root = Ui(list.GetObject()).Child(name);
    auto chunky = kit::IconButton(root, {}, kit::ButtonColor::Navy, 150).Named("Entry").Stretch();
    // It pops in after those of the slots before it when the window opens.
    chunky.Add<ui::ModuleWindowEquipmentAnimation>();
    // Its own icon is left unused: the picture goes on the face.
    chunky->Icon()->GetObject().SetActive(false);
    const auto icon = kit::Icon(Ui(chunky->Face()->GetObject()), {}, 110).Named("Picture");
    const auto level = kit::Outlined(Ui(chunky->Face()->GetObject()), {}, 32).Named("Level");
    level.At(Anchor::kBottomRight, -8, 6).Size(70, 40);
    // The plus and the arrow are put in the same corner at the same offset, so a state may show
    // one of them at most.
    const auto plus =
        kit::Icon(Ui(chunky->Face()->GetObject()), "UI/Icons/ui_icn_add", 44).At(Anchor::kTopRight, -4, -4).Hidden();
    const auto arrow = kit::Icon(Ui(chunky->Face()->GetObject()), "UI/Icons/ui_icn_upgrade_arrow", 40)
                           .At(Anchor::kTopRight, -4, -4)
                           .Hidden();
    return root.Add<ModuleEquipmentCatalogItem>(ModuleEquipmentCatalogItem::Widgets{chunky, icon, level, plus, arrow});
}

}  // namespace

// The equipment panel

UiNode<ModuleEquipmentPanelView> ModuleEquipmentPanelView::AddTo(Ui parent) {
    const Ui root = kit::Panel(parent).Named("Equipment").Column(kInnerGap).Pad(Edges::All(20));
    Widgets widgets;
    const Ui top = root.Child("Selected").Row(theme::kGap, Anchor::kTop);
    const Ui picture = kit::Well(top).Size(170, 170);
    widgets.Icon = kit::Icon(picture, {}, 140).Named("EquipmentIcon");
    const Ui info = top.Child("Info").Column(6).Grow();
    const Ui nameRow = info.Child("NameRow").Row(kInnerGap);
    widgets.Name = Line(nameRow, theme::kNumber.Size, TextAlign::Left).Named("EquipmentName").Grow();
    widgets.HintButton = HintButton(nameRow);
    widgets.Description = Prose(info).Named("EquipmentDescription").Height(64);
    const Ui progressRow = info.Child("ProgressRow").Row(kInnerGap);
    widgets.Progress = crew::GlidingBar(progressRow, theme::kGreen, 28).Grow();
    widgets.LevelLabel =
        Line(progressRow, 30, TextAlign::Right, theme::kTextSecondary).Named("EquipmentLevel").Size(240, 40);

    const Ui bottom = root.Child("Upgrade").Row(theme::kGap, Anchor::kCenter);
    const Ui rows = bottom.Child("Rows").Column(6).Grow();
    // Three rows are made once and then reused. Refresh fills as many as the unit has stats and
    // hides the others; a fourth stat would not be drawn.
    for (int row = 0; row < 3; ++row) widgets.Rows.push_back(UIStatsTextItem::AddTo(rows));
    const Ui buttonColumn = bottom.Child("ButtonColumn").Column(6, Anchor::kCenter);
    widgets.LevelBlock = AddEquipmentLevelBlock(buttonColumn);
    // The price button, the plate with a message and the rank lock share this one place.
    // RefreshButton decides which of them are seen.
    const Ui buttonPlace = buttonColumn.Child("EquipmentButton").Size(360, 130);
    const auto upgrade =
        kit::PriceButton(buttonPlace, "UI/Icons/ui_icn_sc", kit::Term("Menus/module_button_upgrade")).Stretch();
    widgets.UpgradeButton = upgrade.Named("UpgradeEquipment");
    widgets.HoldHaptic = AddHoldToRepeat(*upgrade);
    AddMarker(upgrade, module_window::markers::kUpgradeEquipment);
    widgets.HidingView = UpgradeButtonHidingView::AddTo(buttonPlace).Stretch();
    widgets.ModuleLevelLock = AddModuleLevelLock(buttonPlace);

    const kit::Scroll grid = kit::ScrollGrid(root, 5, {166, 166}, kInnerGap);
    grid.View.Height(176);
    widgets.Scroll = grid.View;
    widgets.Catalogue = grid.Items;
    return root.Add<ModuleEquipmentPanelView>(widgets);
}

void ModuleEquipmentPanelView::OnCreate() {
    const ScrollView& scroll = *_widgets.Scroll;
    // Taken before a preset has been applied, so Select can bring back the scroll's own behaviour
    // once the tutorials are done.
    _initialScroll = {scroll.MovementType, scroll.DecelerationRate, scroll.ScrollSensitivity, scroll.Vertical, false};
}

// Adds its handlers without removing earlier ones, so it is meant to run once for a panel; a
// second run would double the reaction to a tap.
void ModuleEquipmentPanelView::Init(balance::ICurrency& softCurrency) {
    _softCurrency = softCurrency;
    softCurrency.OnAmountChange.Add(this, [this](balance::ICurrency&, double) {
        // Money can change while the panel is hidden, so that case is skipped. False keeps the
        // stat values from pulsing, since money does not change them.
        if (_module && GetObject().IsActiveInHierarchy()) Refresh(false);
    });
    _widgets.HintButton->OnClick.Add(this, [this] {
        if (_selected) OnHintRequestAction.Invoke(_selected);
    });
    _widgets.UpgradeButton->OnClick.Add(this, &ModuleEquipmentPanelView::Upgrade);
    // The lock lies over the price button and needs a button of its own. Both lead to Upgrade,
    // which asks for the alert when the rank is too low.
    _widgets.ModuleLevelLock->GetObject().GetOrAddComponent<Button>().OnClick.Add(this,
                                                                                  &ModuleEquipmentPanelView::Upgrade);
    if (_multipliers) {
        const float sleep = _multipliers->AverageSleepMultiplier;
        const float comfort = _multipliers->AverageComfortMultiplier;
        const float fun = _multipliers->AverageFunMultiplier;
        // Abilities of one need share one average. A type that is missing here keeps its raw value
        // in the stat rows, and so do all of them when there are no multipliers.
        _abilityMultiplier = {{EAbilityType::SleepBuff, sleep},
                              {EAbilityType::Sleep, sleep},
                              {EAbilityType::ComfortConsumer, comfort},
                              {EAbilityType::ComfortProvider, comfort},
                              {EAbilityType::FunComfort, fun},
                              {EAbilityType::FunConsumer, fun},
                              {EAbilityType::FunProvider, fun},
                              {EAbilityType::HygieneImpactPositive, _multipliers->AverageHygieneMultiplier}};
    }
}

// Works on the module stored at the moment, so the old module has to be let go with false before
// _module changes.
void ModuleEquipmentPanelView::ListenToModule(bool listen) {
    if (!_module) return;
    if (!listen) {
        _module->OnUpgradeHandler.RemoveAll(this);
        _module->OnUnlockStartEventHandler.RemoveAll(this);
        _module->OnUnlockFinishedEventHandler.RemoveAll(this);
        return;
    }
    const auto onChange = [this](station::IModule& sender) {
        // The handler ignores other senders and a hidden panel; Redraw brings the panel up to date
        // when it is opened again.
        if (&sender != _module.get() || !GetObject().IsActiveInHierarchy()) return;
        Refresh(true);
    };
    _module->OnUpgradeHandler.Add(this, [onChange](station::IModule& sender, const auto&) { onChange(sender); });
    _module->OnUnlockStartEventHandler.Add(this,
                                           [onChange](station::IModule& sender, const auto&) { onChange(sender); });
    _module->OnUnlockFinishedEventHandler.Add(this,
                                              [onChange](station::IModule& sender, const auto&) { onChange(sender); });
}

void ModuleEquipmentPanelView::Redraw(const station::ModulePtr& module) {
    // For the same module the catalogue is kept and the selection drawn again. Another module
    // clears the list and builds it anew, so the cost of making the slots is paid just on a
    // change.
    if (module != _module) {
        if (_module) _module->DeselectEquipment(_selected ? _selected->Id() : std::string());
        // The order matters: stop listening to the old module, empty the list and the selection
        // that belong to it, then store the new module and listen to that one.
        ListenToModule(false);
        ClearItems(*_widgets.Catalogue);
        _entries.clear();
        _selected = nullptr;
        _module = module;
        ListenToModule(true);

        // Pairs a part of a unit's id with the marker that tutorials look for.
        const char* const pointers[][2] = {{"equipment-ore-processing", "MiningConveyorTargetPoint"},
                                           {"equipment-bunkbed1", "DormitoryBunkbed1TargetPoint"},
                                           {"equipment-bunkbed2", "DormitoryBunkbed2TargetPoint"},
                                           {"equipment-bunkbed3", "DormitoryBunkbed3TargetPoint"},
                                           {"equipment-bunkbed4", "DormitoryBunkbed4TargetPoint"}};
        // Gives each marker to one slot. With two units whose ids contain
        // "equipment-ore-processing", the first gets the marker and the second goes without, so a
        // pointer has one place to go.
        std::vector<bool> used(std::size(pointers), false);
        int index = 0;
        for (const auto& [unit, config] : module->EquipmentConfigs()) {
            const Ref<ModuleEquipmentCatalogItem> item =
                AddCatalogItem(*_widgets.Catalogue, "Item" + std::to_string(index++));
            item->SetIcon(station::DataAssetsHelper::GetIcon(unit->ImageSource()));
            item->SetAvailableState(unit->Level());
            // The tap handler outlives this loop, so it holds its own copy of the unit pointer.
            const station::UnitPtr chosen = unit;
            std::string tag;
            for (size_t key = 0; key < std::size(pointers); ++key) {
                if (used[key] || unit->Id().find(pointers[key][0]) == std::string::npos) continue;
                used[key] = true;
                tag = pointers[key][1];
                AddMarker(item->GetObject(), tag);
                break;
            }
            item->Button().OnClick.Add(this, [this, chosen, tag] {
                // The unit is selected before the tutorial signals go out, so their listeners find
                // the panel already showing it.
                Select(chosen);
                if (tag == "MiningConveyorTargetPoint" && _conveyorSelected) _conveyorSelected->Dispatch();
                if (tag == "DormitoryBunkbed3TargetPoint" && _bunkbedSelected) _bunkbedSelected->Dispatch();
            });
            _entries.emplace_back(unit, item);
        }
        // A module without equipment hides the whole panel, and the return below keeps front()
        // from being read on an empty list.
        GetObject().SetActive(!_entries.empty());
    }
    if (_entries.empty()) return;
    // The selection is empty after a change of module or after the panel was closed, and then the
    // first entry is taken.
    Select(_selected ? _selected : _entries.front().first);
}

// The module and its slots stay, so opening the panel again for the same module needs no rebuild.
// The selection is dropped and the scroll goes back to its start, so that opening begins at the
// first entry.
void ModuleEquipmentPanelView::OnDisable() {
    if (_module) _module->DeselectAllEquipment();
    _selected = nullptr;
    _widgets.Scroll->SetNormalizedPosition({0, 1});
    View::OnDisable();
}

// Finds how far the unit can go at the module's present rank. Say level 5 asks for rank 2 and
// level 10 for rank 3: at rank 1 the first entry stops it at 4, and at rank 2 the second stops it
// at 9. The entries are read in their stored order and the first unmet one decides. At the
// module's top rank the unit's own maximum counts.
int ModuleEquipmentPanelView::ReachableLevel(const balance::UnitModel& unit,
                                             const station::EquipmentConfig& config) const {
    const auto& entries = config.EquipmentUpgradeRequirements;
    // Without entries the rank never holds the unit back. The check also covers front() below,
    // which needs at least one entry.
    if (entries.empty()) return unit.MaxLevel();
    const int level = _module ? _module->Level() : 0;
    const int maximum = _module ? _module->MaximumLevel() : 0;
    int reachable = entries.front().ForLevel - 1;
    for (const station::EquipmentUpgradeRequirement& entry : entries) {
        for (const station::Requirement& requirement : entry.Requirements) {
            if (level == maximum) {
                reachable = unit.MaxLevel();
                break;
            }
            if (requirement.Level > level) return entry.ForLevel - 1;
        }
    }
    return reachable;
}

// Needs a stored module and a unit from its equipment, because the unit's config is looked up with
// at(). Serves both a tap on a slot and the redraw of a kept selection.
void ModuleEquipmentPanelView::Select(const station::UnitPtr& unit) {
    // Redraw selects the same unit again, and that must not take away an alert that is still on
    // show.
    if (unit != _selected) OnHideAlertRequestAction.Invoke();
    // Removed before the pointer is replaced, or the old unit would keep its handler. When the
    // same unit is selected again, this also prevents a second handler.
    if (_selected) _selected->OnLevelChange.RemoveAll(this);
    _selected = unit;
    // The unit's own event must not hold the unit: compare by address.
    unit->OnLevelChange.Add(this, [this, raw = unit.get()](const auto&...) {
        if (_selected.get() == raw) Refresh(true);
    });
    // Set before Refresh, whose last step draws the progress bar from this value.
    _reachable = ReachableLevel(*unit, *_module->EquipmentConfigs().at(unit));
    Refresh(false);
    // The scroll is locked until the main tutorials are completed. Without a tutorial service the
    // normal behaviour applies.
    const bool isTutorial = _tutorials && !_tutorials->IsMainTutorialsCompleted();
    (isTutorial ? _lockedScroll : _initialScroll).ApplyPresets(*_widgets.Scroll);
    RedrawProgress();
    _module->SelectEquipment(unit->Id());
}

void ModuleEquipmentPanelView::RedrawProgress() {
    if (!_selected) return;
    const int level = _selected->Level();
    // Below its top a unit is measured against the reachable level, so level 3 with 9 in reach
    // fills a third of the bar and reads "3/9". At the top the level is its own maximum, so the
    // bar is full.
    const int maximum = level >= _selected->MaxLevel() ? level : _reachable;
    // The reachable level is 0 when even the first level waits for a higher rank; the lower bound
    // of 1 keeps the bar's range from being zero. The label still shows the real figure.
    _widgets.Progress->Redraw(static_cast<float>(level), static_cast<float>(std::max(maximum, 1)), 0, 0.25f);
    _widgets.LevelLabel->SetText(
        _localization->GetLocale("Menus/module_main_level_number", fmt::format("{}/{}", level, maximum)));
}

// Takes an exact match: 100 covers a price of 100 here, while the upgrade button wants 101. Before
// Init has bound the currency nothing is covered.
bool ModuleEquipmentPanelView::Covers(const balance::UnitModel& unit) const {
    return _softCurrency && _softCurrency->Amount() >= FirstCost(unit);
}

// Asks about the rank side alone. Money and the module's timer are checked separately by the
// callers.
bool ModuleEquipmentPanelView::MeetsNext(const balance::UnitModel& unit) const {
    const auto requirements = NextEquipmentRequirements(*_module, unit);
    return requirements.empty() || _requirements->MeetsRequirements(requirements, _module.get());
}

// The first case that fits wins: selected, top level, not bought, owned. The selected slot shows
// no badge, because the upper part of the panel already gives its level.
void ModuleEquipmentPanelView::ApplyStatus(const station::UnitPtr& unit) {
    for (const auto& [model, item] : _entries) {
        if (model != unit) continue;
        if (unit == _selected) {
            item->Select();
            item->HideAllIndicators();
        } else if (unit->Level() >= unit->MaxLevel()) {
            item->Activate();
            item->SetMaxLevel();
        } else if (unit->Level() == 0) {
            // For a unit that is not bought yet the mark follows the money alone; neither the
            // timer nor the rank is looked at.
            if (Covers(*unit)) {
                item->ShowAddState();
            } else {
                item->Deactivate();
                item->HideAllIndicators();
            }
        } else {
            item->Activate();
            // The arrow promises that an upgrade can be had now, so it needs the timer to be idle,
            // the price covered and the rank reached. If one of these fails, the bare level number
            // is shown.
            const bool upgradable = !_module->IsInUnlockProcess() && Covers(*unit) && MeetsNext(*unit);
            upgradable ? item->SetAvailableState(unit->Level()) : item->SetUpgradeUnavailableState(unit->Level());
        }
    }
}

// Draws everything that depends on the selected unit, and does nothing while there is no selection
// or no module. `animate` reaches just the stat rows, where a changed value then pulses.
void ModuleEquipmentPanelView::Refresh(bool animate) {
    if (!_selected || !_module) return;
    RefreshButton();
    const balance::UnitModel& unit = *_selected;
    _widgets.Icon->SetSprite(station::DataAssetsHelper::GetIcon(unit.ImageSource()));
    _widgets.Name->SetText(_localization->GetTranslation(unit.Name()));
    _widgets.Description->SetText(_localization->GetTranslation(unit.Description()));
    const std::vector<EquipmentDeltaStatData> rows = StatRows(unit);
    for (size_t index = 0; index < _widgets.Rows.size(); ++index) {
        // Rows past the unit's last stat are hidden and not drawn, so their old text does no harm.
        SetShown(_widgets.Rows[index], index < rows.size());
        if (index < rows.size()) {
            _widgets.Rows[index]->Draw(rows[index].StatIconString, rows[index].StatValue, rows[index].StatNextValue,
                                       animate);
        }
    }
    // Money affects the other slots as well as the selected one, so all of them are marked again.
    for (const auto& [model, item] : _entries) ApplyStatus(model);
    RedrawProgress();
}

// Checks the states in order of strength: top level, then a running timer, then the price. The
// first two hide the price button and return. Needs the selection, the module and the currency to
// be set; Refresh tests the first two.
void ModuleEquipmentPanelView::RefreshButton() {
    const balance::UnitModel& unit = *_selected;
    const ButtonSpritePalette palette;
    _widgets.LevelBlock->Redraw(*_localization, unit, MeetsNext(unit));
    // The lock covers the price with the rank that the module must reach; a tap on it says so.
    if (unit.Level() < unit.MaxLevel() && !MeetsNext(unit)) {
        // Shows the rank after the module's current one: a module at rank 2 gets the picture of
        // rank 3.
        _widgets.ModuleLevelLock->Show("", RankSprite(_module->Level() + 1));
    } else {
        _widgets.ModuleLevelLock->Hide();
    }
    if (unit.Level() >= unit.MaxLevel()) {
        SetShown(_widgets.UpgradeButton, false);
        // The plate may still be animating its dots from the time the module was being upgraded,
        // and the final text must stand still.
        _widgets.HidingView->StopDotsAnimation();
        _widgets.HidingView->Show(_localization->GetTranslation("Menus/label_max_level"));
        _widgets.HidingView->SetColors(palette.Maxed);
        return;
    }
    if (_module->IsInUnlockProcess()) {
        SetShown(_widgets.UpgradeButton, false);
        _widgets.HidingView->Show(_localization->GetTranslation("Menus/module_equipment_in_progress"));
        _widgets.HidingView->SetColors(palette.InProgress);
        _widgets.HidingView->DotsAnimation();
        return;
    }
    // Both leftovers of the earlier states have to go before the price button is shown in the same
    // place.
    _widgets.HidingView->StopDotsAnimation();
    _widgets.HidingView->Hide();
    SetShown(_widgets.UpgradeButton, true);
    _widgets.UpgradeButton->SetText(
        framework::ModifiedStringFormatter::ToIdleFormat(FirstCost(unit), true, 1, 3, true));
    SetTerm(_widgets.UpgradeButton->Caption(),
            unit.Level() == 0 ? "Menus/module_button_buy" : "Menus/module_button_upgrade");
    // The button asks for strictly more than the price, unlike the catalogue's marks. A hold keeps buying while it
    // can pay, and the first level it cannot pay for ends the hold.
    const bool available = _softCurrency->Amount() > FirstCost(unit);
    // The haptic source follows the money alone, so it stays enabled on a button that is faded for
    // its rank.
    if (_widgets.HoldHaptic) _widgets.HoldHaptic->SetEnabled(available);
    // Money is checked before rank. A unit that lacks both gets a disabled price button, and the
    // tap that explains the rank is then taken by the lock over it.
    if (!available) {
        Paint(*_widgets.UpgradeButton, palette.Inactive.ButtonSprite, palette.Inactive.ButtonColor);
        _widgets.UpgradeButton->SetInteractable(false);
    } else if (!MeetsNext(unit)) {
        // Faded, yet it still takes the tap that tells which rank is missing.
        Paint(*_widgets.UpgradeButton, palette.Active.ButtonSprite, palette.Inactive.ButtonColor);
        _widgets.UpgradeButton->SetInteractable(true);
    } else {
        Paint(*_widgets.UpgradeButton, palette.Active.ButtonSprite, palette.Active.ButtonColor);
        _widgets.UpgradeButton->SetInteractable(true);
    }
}

std::string ModuleEquipmentPanelView::ModuleTitle() const { return NumberedTitle(*_localization, *_module); }

// Runs for taps and repeats on the price button and for taps on the lock. The signal at the end
// goes out on each call, even one that comes too soon or buys nothing.
void ModuleEquipmentPanelView::Upgrade() {
    // Unscaled time keeps the pause between purchases the same when the game's time is slowed or
    // stopped.
    const float now = Time::Unscaled();
    if (now >= _nextClickTime && _selected && _module) {
        _nextClickTime = now + kInteractionDelay;
        // The upgrade can raise events that lead back into this panel, so the rest of the call
        // works on its own copy of the pointer.
        const station::UnitPtr unit = _selected;
        if (MeetsNext(*unit)) {
            // Also refused by the module when the money is short or its timer runs.
            if (!_module->IsInUnlockProcess() && _softCurrency->Amount() > FirstCost(*unit)) {
                _module->UpgradeEquipment(unit, _balance->GetUpgradeCurrencies());
            }
        } else {
            // MeetsNext takes an empty list as met, so this branch is reached with at least one
            // requirement; the 0 is a fallback. The alert names the rank that the first
            // requirement asks for.
            const auto requirements = NextEquipmentRequirements(*_module, *unit);
            OnShowAlertRequestAction.Invoke(ModuleTitle(), requirements.empty() ? 0 : requirements.front().Level);
        }
        // Runs after a refusal too, and then draws the same figures again.
        RedrawProgress();
    }
    if (_upgradeTapped) _upgradeTapped->Dispatch();
}

std::vector<EquipmentDeltaStatData> ModuleEquipmentPanelView::StatRows(const balance::UnitModel& unit) const {
    std::vector<EquipmentDeltaStatData> rows;
    const bool isMax = unit.Level() >= unit.MaxLevel();
    for (const balance::UnitAbility& ability : unit.Abilities()) {
        const EAbilityType type = ability.Type;
        double current = unit.GetAbilityValueByType(type);
        // At the top there is no next level, so both values are equal, the difference is zero and
        // no next value is written.
        double next = isMax ? current : unit.GetAbilityValueByLevel(ability, unit.Level() + 1);
        if (type == EAbilityType::PowerProduction || type == EAbilityType::OxygenProduction ||
            type == EAbilityType::FoodProduction) {
            // A rate of 0.5 a second becomes 30 a minute, both now and for the next level.
            current *= kPerMinute;
            next *= kPerMinute;
        }
        if (const auto found = _abilityMultiplier.find(type); found != _abilityMultiplier.end()) {
            const double m = found->second;
            // A scaled ability is worth value * m + m once the unit is bought. With m = 1.5, a
            // step from 2 to 3 reads 4.5 to 6. Before the purchase the current value lacks the
            // extra m, so the first level shows the full gain.
            next = next * m + m;
            current = current * m + (unit.Level() >= 1 ? m : 0);
        }
        const float delta = static_cast<float>(std::abs(next - current));
        // The step to the next level sets the digits of both figures: a step of 1.5 prints them
        // whole, and one of 0.25 prints two decimals, so that a small gain can still be seen.
        const bool whole = delta >= 1 || type == EAbilityType::InteractionPoints;
        const auto write = [whole](double value) { return ToFigure(value, whole ? 0 : 2); };
        std::string currentText = write(current);
        std::string nextText = write(next);
        EAbilityType shownType = type;
        // Bunk beds and tables that are not bought yet announce the places they bring, 2 and 8, in
        // place of the ability's own figure. The icon and the unit of measure change with them.
        if (unit.Level() == 0 && unit.Id().find("equipment-bunkbed") != std::string::npos) {
            nextText = "2";
            shownType = EAbilityType::InteractionPoints;
        } else if (unit.Level() == 0 && unit.Id().find("equipment-tables") != std::string::npos) {
            nextText = "8";
            shownType = EAbilityType::InteractionPoints;
        }
        const std::string unitText = ModuleStatsUtility::GetMeasurementUnitString(shownType);
        EquipmentDeltaStatData row;
        row.StatIconString = ModuleStatsUtility::GetEquipmentAbilitySpriteString(shownType);
        row.StatValue = currentText + unitText;
        // A swapped type forces the next value out even when the ability itself would not change,
        // or the places above would never be shown.
        if (delta > kIgnoreThreshold || shownType != type) {
            // A piece not bought yet gains whatever it brings.
            const bool loss = unit.Level() >= 1 && balance::IsLoss(type, current, next);
            row.StatNextValue = ModuleStatsUtility::NextLevelValue(nextText + unitText, loss, kGreen);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The main panel

UiNode<ModuleMainPanelView> ModuleMainPanelView::AddTo(UiNode<Text> title, Ui headerBar, Ui header, Ui body,
                                                       Ui footer) {
    Widgets widgets;
    widgets.Title = title;
    const Ui badge = kit::Pill(headerBar).Named("Level").Size(112, 60).At(Anchor::kLeft, 10, 4);
    widgets.LevelBadge =
        Line(badge, 30, TextAlign::Center, theme::kTextGold).Named("LevelBadge").Stretch(Edges::Sides(6, 4));
    // The description goes with the equipment, which the other tabs replace.
    widgets.Description = Prose(body).Named("ModuleDescription").Height(76);

    const Ui statsRow = header.Child("StatsRow").Row(kInnerGap);
    const Ui stats =
        kit::Panel(statsRow).Named("Stats").Row(theme::kGap, Anchor::kCenter).Pad(Edges::Sides(20, 14)).Grow();
    widgets.HintButton = HintButton(statsRow);
    const Ui productivity = stats.Child("Productivity").Row(6);
    widgets.ProductivityRoot = productivity.GetObject();
    widgets.Productivity = Line(productivity, 38, TextAlign::Left).Named("ProductivityText");
    const auto income = kit::Icon(productivity, "UI/Icons/ui_icn_income", 34).Named("IncomeAnimation");
    income.Add<ui::ItemScalingEffect>(ui::ItemScalingEffect::Settings{
        .Item = income.GetObject(), .MaxScale = Vec3(1.25f), .Timing = {.Interval = 1.5f}});
    widgets.IncomeAnimationRoot = income.GetObject();
    widgets.StatsRoot = stats.Child("MainStat").Row(6).GetObject();
    widgets.Stats = Line(Ui(*widgets.StatsRoot), 38, TextAlign::Left).Named("MainStatText");
    widgets.NoStats =
        Line(stats, 38, TextAlign::Left, theme::kTextSecondary, kit::Term("Menus/module_no_stats")).Hidden();
    widgets.AdditionalRoot = stats.Child("AdditionalStat").Row(6).GetObject();
    widgets.AdditionalStats = Line(Ui(*widgets.AdditionalRoot), 38, TextAlign::Left).Named("AdditionalStatText");
    widgets.Consumption = Line(stats, 38, TextAlign::Left).Named("ConsumptionText");
    widgets.ProductionBonus = critical_events::ProductionBonusView::AddTo(header);
    widgets.CrewChangeEffect = Line(header, 44, TextAlign::Center, theme::kGreen)
                                   .Named("CrewChange")
                                   .Size(300, 60)
                                   .At(Anchor::kBottom, 0, -70);
    // Starts fully transparent but active; PlayEffectChangeCrewMember gives it its colour when
    // there is something to show.
    widgets.CrewChangeEffect->SetColor(Color::White().WithAlpha(0));

    // The view itself sits on the header, and the body is kept as a separate object. Show and Hide
    // switch the body alone, so the stats stay up while another tab takes its room.
    widgets.Body = body.GetObject();
    widgets.Equipment = ModuleEquipmentPanelView::AddTo(body);
    widgets.UpgradeButton = ModuleUpgradeButtonView::AddTo(footer, false);
    AddMarker(widgets.UpgradeButton->GetObject(), module_window::markers::kLevelUp);
    return header.Add<ModuleMainPanelView>(widgets);
}

void ModuleMainPanelView::OnCreate() {
    ModuleEquipmentPanelView& equipment = *_widgets.Equipment;
    equipment.OnHideAlertRequestAction.Add(this, [this] { OnHideAlertRequestAction.Invoke(); });
    equipment.OnShowAlertRequestAction.Add(
        this, [this](std::string title, int level) { OnShowAlertRequestAction.Invoke(std::move(title), level); });
    // The unit is not used: the hint explains the stats of the module's equipment in general, and
    // is placed relative to the equipment panel.
    equipment.OnHintRequestAction.Add(this, [this](const station::UnitPtr&) {
        if (!_module) return;
        const Vec3 at = _widgets.Equipment->GetObject().Position();
        ShowHint(ModuleStatsUtility::GetEquipmentStatsHintStrings(*_module, *_localization), {at.x, at.y + 100});
    });
}

// Like the equipment panel's Init, it adds handlers without removing any, so it should run once.
// The three services are optional, and a missing one just means that its changes do not redraw the
// stats.
void ModuleMainPanelView::Init(balance::ICurrency& softCurrency) {
    _widgets.UpgradeButton->Init();
    _widgets.Equipment->Init(softCurrency);
    _widgets.HintButton->OnClick.Add(this, &ModuleMainPanelView::OnHintRequest);
    if (_abilities) {
        _abilities->OnTickClients.Add(this, [this](balance::IUnitModel&) {
            if (GetObject().IsActiveInHierarchy() && _module) Recompute(true);
        });
    }
    if (_mining) {
        _mining->OnIncomeRecalculate.Add(this, [this] {
            // Working out the mining income can itself report a recalculation. The flag, set
            // around that call in MainStats, keeps the report from starting another Recompute
            // inside the first.
            if (!_isComputing && GetObject().IsActiveInHierarchy() && _module) Recompute(true);
        });
    }
    if (_beds) {
        _beds->OnBedAdded.Add(this, [this](const auto&) {
            if (GetObject().IsActiveInHierarchy() && _module) Recompute(false);
        });
    }
}

// Removes the handlers first in both modes, so listening twice does not double them. It acts on
// the stored module and fleet, so Redraw and OnDisable call it before they change _module.
void ModuleMainPanelView::ListenToModule(bool listen) {
    if (_fleet) _fleet->OnShuttleUpdateState.RemoveAll(this);
    _fleet = nullptr;
    if (!_module) return;
    _module->OnEquipmentUpgradeEventHandler.RemoveAll(this);
    if (!listen) return;
    _module->OnEquipmentUpgradeEventHandler.Add(this, [this](station::IModule&, const auto&) { Recompute(true); });
    // Shuttles belong to mining modules, so the other types have no fleet to listen to and _fleet
    // stays null.
    if (_mining && _module->ModuleType() == EModuleType::MiningModule) {
        _fleet = _mining->GetModuleManager(*_module);
        if (_fleet) _fleet->OnShuttleUpdateState.Add(this, [this](const auto&) { Recompute(false); });
    }
}

void ModuleMainPanelView::Redraw(const station::ModulePtr& module, bool redrawEquipment) {
    ListenToModule(false);
    _module = module;
    // The figures of the previous module must not be compared with those of the new one. An empty
    // secondary text also tells SetModuleStatsText not to pulse on the first draw.
    _value = 0;
    _secondaryStatValue.clear();
    ListenToModule(true);

    _widgets.Title->SetText(ToUpper(NumberedTitle(*_localization, *module)));
    if (redrawEquipment) _widgets.Equipment->Redraw(module);
    _widgets.Description->SetText(_localization->GetTranslation(module->ModuleDescription()));
    _widgets.LevelBadge->SetText(
        _localization->GetLocale("Menus/label_level_num", fmt::format(" {}", module->CurrentLevel())));
    // Called directly and not through Recompute, so opening a module does not pulse its main
    // figure, though the change from 0 is returned here too.
    SetModuleStatsText(*module);
    const station::IModule* burning = _fires ? _fires->FireModule() : nullptr;
    // The bonus line belongs to the module that is on fire, and it also needs the view's own
    // switch. With no fire service, nothing matches.
    _widgets.ProductionBonus->SetActive(burning == module.get() && _widgets.ProductionBonus->EnableBonus);
    _widgets.UpgradeButton->Refresh(module);
}

void ModuleMainPanelView::Recompute(bool effect) {
    if (!_module) return;
    // The call stands first in the condition so that the texts are written even when no effect is
    // wanted. Just a rise pulses: 120 to 150 returns 30, while a fall returns a negative number.
    if (SetModuleStatsText(*_module) > 0 && effect) Pulse(_widgets.Stats);
}

// Writes the stat line and returns how much the main figure has changed since the last call. It
// stores the new figure, so calling it twice in a row gives 0 the second time unless the figure
// has moved.
double ModuleMainPanelView::SetModuleStatsText(const station::IModule& module) {
    const bool isWork = _cycle && _cycle->CurrentPhase() == crew::ECrewMemberCyclePhase::Work;
    const float bonus = _productivity ? _productivity->GetModuleProductivityBonus(module.ModelId(), false) : 0;
    // A module that takes no crew has no productivity to show.
    _widgets.ProductivityRoot->SetActive(module.MaxCrewSize() >= 1);
    _widgets.IncomeAnimationRoot->SetActive(isWork);
    // The bonus comes in percent, so 150 is passed on as 1.5. It is shown in full brightness
    // during the crew's work phase and greyed in the others.
    const std::string multiplier = framework::ModifiedStringFormatter::ToProductivityFormat(bonus / 100, 3, 2, true);
    _widgets.Productivity->SetText(isWork
                                       ? "<sprite=\"ui_icn_productivity\" index=0> x" + multiplier
                                       : "<sprite=\"ui_icn_productivity\" index=0 color=#FFFFFF4D><color=#FFFFFF4D> x" +
                                             multiplier + "</color>");

    // Rounded down before it is tested, so 0.6 counts as no consumption and gives the grey zero,
    // while 12.7 reads "-12/m".
    const double consumption = std::floor(module.GetAbilityValueByType(EAbilityType::PowerConsumption));
    std::string consumptionText =
        ModuleStatsUtility::GetStatSpriteString(EAbilityType::PowerConsumption, consumption != 0) + " ";
    consumptionText +=
        consumption == 0 ? fmt::format("<{}>{}</color>", kInactiveColor, 0) : "-" + ToWholeFigure(consumption) + "/m";
    _widgets.Consumption->SetText(consumptionText);

    const ModuleStats stats = MainStats(module);
    _widgets.Stats->SetText(stats.Text);
    SetShown(_widgets.NoStats, stats.Text.empty());
    _widgets.StatsRoot->SetActive(!stats.Text.empty());

    const std::string extra = GetModuleAdditionalStatsString(module);
    // Compared before the new text is stored. The first text after a Redraw finds the old one
    // empty and appears without a pulse.
    if (extra != _secondaryStatValue && !_secondaryStatValue.empty()) Pulse(_widgets.AdditionalStats);
    _secondaryStatValue = extra;
    _widgets.AdditionalStats->SetText(extra);
    _widgets.AdditionalRoot->SetActive(!extra.empty());

    const double change = stats.Value - _value;
    _value = stats.Value;
    return change;
}

// The handlers can be removed just while the generators are still listed, so this comes before the
// list is cleared. Both stat methods start with it, which leaves one handler on each generator
// however often the stats are written.
void ModuleMainPanelView::ResetGeneratorCache() {
    for (const auto& generator : _generatorCache) generator->OnProductionRateChanged.RemoveAll(this);
    _generatorCache.clear();
}

// Appends to the cache, so it has to follow a reset; otherwise a generator would be counted and
// subscribed to twice. Without the generation service the cache stays empty.
void ModuleMainPanelView::CacheGenerators(const station::IModule& module) {
    if (!_generators) return;
    for (const auto& generator :
         _generators->GetResourceGenerators(crew::CrewModuleExtender::GetIdByType(module.ModuleType()), module.Idx())) {
        generator->OnProductionRateChanged.Add(this, [this] {
            if (GetObject().IsActiveInHierarchy() && _module) Recompute(true);
        });
        _generatorCache.push_back(generator);
    }
}

// Gives the mean and not the total: generators at 2 and 4 a second give 3. With no generator it
// returns 0, which also avoids a division by zero.
float ModuleMainPanelView::AverageRate(const station::IModule& module) {
    CacheGenerators(module);
    if (_generatorCache.empty()) return 0;
    float sum = 0;
    for (const auto& generator : _generatorCache) sum += generator->AccumulationAmountPerSec();
    return sum / static_cast<float>(_generatorCache.size());
}

// Returns the text together with the number behind it, which SetModuleStatsText compares to find a
// rise. An empty text makes the panel show its "no stats" label.
ModuleStats ModuleMainPanelView::MainStats(const station::IModule& module) {
    ResetGeneratorCache();
    const auto perMinute = [&](const char* icon) {
        const float bonus = _productivity ? _productivity->GetModuleProductivityBonus(module.ModelId(), true) : 0;
        // A mean rate of 0.5 a second with a bonus of 20 gives 0.5 * 1.2 * 60 = 36. The rounded
        // figure is also the one returned, so a change too small to alter the text does not pulse
        // it.
        const double produced = std::nearbyint(AverageRate(module) * (bonus / 100 + 1) * kPerMinute);
        return ModuleStats{fmt::format("{} {}/m", icon, ToWholeFigure(produced)), produced};
    };
    const auto sumOf = [&](EAbilityType type) {
        double sum = 0;
        for (const station::UnitPtr& unit : module.EquipmentModels()) {
            if (FirstAbility(*unit, type)) sum += unit->GetAbilityValueByType(type);
        }
        return sum;
    };
    const auto multiplierOf = [&](EAbilityType type) {
        const auto& map = _widgets.Equipment->AbilityMultiplier();
        const auto found = map.find(type);
        // A type without a multiplier counts as 1, which leaves the value as it is.
        return found == map.end() ? 1.0 : static_cast<double>(found->second);
    };

    switch (module.ModuleType()) {
        case EModuleType::CommandModule: {
            const int size = _station->StationSize();
            return {fmt::format("<sprite=\"ui_icn_module_max\" index=0> {}{}{}", size, kSpacer, kSpacer), double(size)};
        }
        case EModuleType::PowerModule: {
            ModuleStats stats = perMinute("<sprite=\"ui_icn_power_48\" index=0>");
            stats.Text += std::string(kSpacer) + kSpacer;
            return stats;
        }
        case EModuleType::OxygenModule: return perMinute("<sprite=\"ui_icn_oxygen_m\" index=0>");
        case EModuleType::FoodModule: return perMinute("<sprite=\"ui_icn_food\" index=0>");
        case EModuleType::DormitoryModule: {
            const double sleep = sumOf(EAbilityType::Sleep);
            return {"<sprite=\"ui_icn_emoji_zzz\" index=0> " + ToFigure(sleep, 2), sleep};
        }
        case EModuleType::MiningModule: {
            double income = 0;
            if (_mining) {
                if (const auto fleet = _mining->GetModuleManager(module)) {
                    // The flag covers just this call, so the income handler added in Init ignores
                    // a recalculation that the call sets off.
                    _isComputing = true;
                    income = fleet->IncomeOfModule();
                    _isComputing = false;
                }
            }
            return {"<sprite=\"ui_icn_sc\" index=0> " +
                        framework::ModifiedStringFormatter::ToIdleFormat(income, false, 1, 3, true) + "/m",
                    income};
        }
        case EModuleType::SocialModule: {
            const double m = multiplierOf(EAbilityType::FunProvider);
            double total = 0;
            int count = 0;
            for (const station::UnitPtr& unit : module.EquipmentModels()) {
                if (!FirstAbility(*unit, EAbilityType::FunProvider)) continue;
                // The same formula as in the stat rows, and an unbought unit goes without the
                // extra m. With m = 2, a bought unit of value 3 gives 8.
                total += unit->GetAbilityValueByType(EAbilityType::FunProvider) * m + (unit->Level() < 1 ? 0 : m);
                ++count;
            }
            // The mean runs over all units that have the ability, bought or not, so 8 from one
            // unit and 0 from another give 4.
            const double fun = count > 0 ? total / count : 0;
            return {"<sprite=\"ui_icn_fun_c\" index=0> " + ToFigure(fun, 2), fun};
        }
        case EModuleType::HygieneModule: {
            double hygiene = 0;
            for (const station::UnitPtr& unit : module.EquipmentModels()) {
                if (!FirstAbility(*unit, EAbilityType::HygieneImpactPositive)) continue;
                const double m = multiplierOf(EAbilityType::HygieneImpactPositive);
                // The first unit with the ability supplies the figure and the loop ends there.
                // With value 2 and m = 1.5 it is 4.5.
                hygiene = unit->GetAbilityValueByType(EAbilityType::HygieneImpactPositive) * m + m;
                break;
            }
            return {"<sprite=\"ui_icn_hygiene_m\" index=0> " +
                        framework::StringFormatter::ToIdleFormat(hygiene, false, 2, 0, true),
                    hygiene};
        }
        // Infirmaries, expedition docks and guard posts have no stat lines.
        default: return {};
    }
}

// Builds the second stat, whose meaning depends on the module type: storage, places, shuttles or a
// duration. An empty result hides its block.
std::string ModuleMainPanelView::GetModuleAdditionalStatsString(const station::IModule& module) {
    ResetGeneratorCache();
    const auto accumulation = [&](EAbilityType type) {
        // The sum does not read the generators. They are cached again because the reset above
        // dropped their handlers, and without those a change of rate would no longer redraw a
        // power or oxygen module.
        CacheGenerators(module);
        double sum = 0;
        for (const station::UnitPtr& unit : module.EquipmentModels()) {
            // At the level that it works at, which a lower published top shows it below.
            if (FirstAbility(*unit, type)) sum += unit->GetAbilityValueByType(type);
        }
        return fmt::format("<sprite=\"ui_icn_increase_stock_48\" index=0> {}{}{}", ToWholeFigure(std::floor(sum)),
                           kSpacer, kSpacer);
    };
    switch (module.ModuleType()) {
        case EModuleType::PowerModule: return accumulation(EAbilityType::PowerAccumulation);
        case EModuleType::OxygenModule: return accumulation(EAbilityType::OxygenAccumulation);
        case EModuleType::DormitoryModule: {
            int beds = 0;
            if (_abilities) {
                for (const auto& unit :
                     _abilities->GetAbilityProviders(module.Id(), EAbilityType::AccommodationProvider)) {
                    // Beds at level 0 are not bought yet and give no places. Three bought beds
                    // give 3 * 2 = 6.
                    if (unit->Level() > 0) ++beds;
                }
            }
            return fmt::format("<sprite=\"ui_icn_crew_list_s\" index=0> {}", kPerBedSockets * beds);
        }
        case EModuleType::MiningModule:
            return fmt::format("<sprite=\"ui_icn_shuttle\" index=0>{}", module.ShuttleSlots());
        case EModuleType::SocialModule: {
            double points = 0;
            for (const station::UnitPtr& unit : module.EquipmentModels()) {
                if (FirstAbility(*unit, EAbilityType::InteractionPoints))
                    points += unit->GetAbilityValueByType(EAbilityType::InteractionPoints);
            }
            return "<sprite=\"ui_icn_crew_list_s\" index=0> " + ToWholeFigure(points);
        }
        case EModuleType::HygieneModule: {
            double scanners = 0;
            int scannerCount = 0;
            double sprayer = 0;
            bool sprayerFound = false;
            for (const station::UnitPtr& unit : module.EquipmentModels()) {
                // Units are told apart by a part of their id. The scanners' times are averaged and
                // the first sprayer's time is added: scanners of 4 and 6 seconds with a sprayer of
                // 3 give 5 + 3 = 8. A kind that is missing adds 0.
                if (unit->Id().find("equipment-scanner") != std::string::npos) {
                    scanners += unit->GetAbilityValueByType(EAbilityType::InteractionTime);
                    ++scannerCount;
                } else if (!sprayerFound && unit->Id().find("equipment-sprayer") != std::string::npos) {
                    sprayer = unit->GetAbilityValueByType(EAbilityType::InteractionTime);
                    sprayerFound = true;
                }
            }
            const double time = (scannerCount > 0 ? scanners / scannerCount : 0) + sprayer;
            return "<sprite=\"ui_icn_increase_production_speed\" index=0> " + ToFigure(time, 2) + "s";
        }
        case EModuleType::FoodModule: {
            // Cached again for two reasons: the durations are read from the generators, and the
            // rate handlers dropped above are needed for later redraws. Cycles of 10 and 13
            // seconds average 11.5 and are shown as 11.
            CacheGenerators(module);
            float sum = 0;
            for (const auto& generator : _generatorCache) sum += generator->CycleDuration();
            // At its whole seconds, shortened past a million as every figure of the window.
            const double cycle =
                _generatorCache.empty() ? 0 : std::floor(sum / static_cast<float>(_generatorCache.size()));
            return fmt::format("<sprite=\"ui_icn_increase_production_speed\" index=0> {}s{}", ToWholeFigure(cycle),
                               kSpacer);
        }
        default: return {};
    }
}

// Gives one line for each figure that the hint explains, with the icon's common prefix added here.
// A type without stats returns an empty list, and ShowHint then shows nothing.
std::vector<std::string> ModuleMainPanelView::OwnHintLines(const station::IModule& module) {
    const auto line = [this](const char* icon, const char* key) {
        return fmt::format("<sprite=\"ui_icn_{}\" index=0> ", icon) + _localization->GetTranslation(key);
    };
    constexpr const char* kConsumption = "Menus/stat_hint_power_cons";
    switch (module.ModuleType()) {
        case EModuleType::CommandModule:
        case EModuleType::HygieneModule: return {line("power_48", kConsumption)};
        case EModuleType::PowerModule:
            return {line("power_48", "Menus/stat_hint_power_prod"),
                    line("increase_stock_48", "Menus/stat_hint_power_storadge"), line("power_48", kConsumption)};
        case EModuleType::OxygenModule:
            return {line("oxygen_m", "Menus/stat_hint_oxygen_prod"),
                    line("increase_stock_48", "Menus/stat_hint_oxygen_storadge"), line("power_48", kConsumption)};
        case EModuleType::DormitoryModule:
            return {line("crew_list_s", "Menus/stat_hint_crew_capacity"), line("power_48", kConsumption),
                    line("oxygen_m", "Menus/stat_hint_oxygen_cons")};
        case EModuleType::MiningModule:
            return {line("sc", "Menus/stat_hint_sc_prod"),
                    line("increase_production_speed", "Menus/stat_hint_prod_time"), line("power_48", kConsumption)};
        case EModuleType::SocialModule:
            return {line("fun_c", "Menus/stat_hint_fun_prod"), line("crew_list_s", "Menus/stat_hint_crew_capacity"),
                    line("power_48", kConsumption)};
        case EModuleType::FoodModule:
            return {line("food", "Menus/stat_hint_food_prod"),
                    line("increase_production_speed", "Menus/stat_hint_prod_time"), line("power_48", kConsumption)};
        default: return {};
    }
}

void ModuleMainPanelView::OnHintRequest() {
    if (!_module) return;
    const Vec3 at = _widgets.HintButton->GetObject().Position();
    ShowHint(OwnHintLines(*_module), {at.x, at.y});
}

void ModuleMainPanelView::ShowHint(const std::vector<std::string>& lines, Vec2 position) {
    // An empty list would open a bubble with nothing in it.
    if (lines.empty()) return;
    ui::ShowHintSignalArgs args(lines);
    args.SetPosition(position, position);
    _showHint->Dispatch(args);
}

// Nothing is animated here, so the callback runs at once, with the body already active. An empty
// callback is allowed.
void ModuleMainPanelView::Show(Callback<> onShown) {
    _widgets.Body->SetActive(true);
    if (onShown) onShown();
}

void ModuleMainPanelView::Hide() { _widgets.Body->SetActive(false); }

void ModuleMainPanelView::OnDisable() {
    // Has to run while _module is still set, or the equipment handler would stay on the module.
    ListenToModule(false);
    ResetGeneratorCache();
    if (_module) _module->DeselectAllEquipment();
    // The handlers on the shared services stay subscribed after this, and the null module is one
    // of the things that stops them. The panel needs a Redraw before it reacts again.
    _module = nullptr;
    View::OnDisable();
}

// Redraws the button without touching the stats or the equipment, for a change that concerns the
// level-up alone.
void ModuleMainPanelView::RedrawLevelUpButton(const station::ModulePtr& module) {
    _widgets.UpgradeButton->Refresh(module);
}

void ModuleMainPanelView::FadeUpgradeButton() { _widgets.UpgradeButton->FadeButton(); }

void ModuleMainPanelView::LevelUpButtonSetButtonClickHandler(Callback<> action, Callback<> skipAction,
                                                             Callback<> adsAction, bool hasFadedAction) {
    // Set before the subscription, because SubscribeButtonOnAction ends with a Refresh that reads
    // this flag to choose between a faded and a disabled button.
    _widgets.UpgradeButton->HasFadedAction = hasFadedAction;
    _widgets.UpgradeButton->SubscribeButtonOnAction(std::move(action), std::move(skipAction), std::move(adsAction));
}

void ModuleMainPanelView::PlayEffectChangeCrewMember(double value, float delayBeforePlay) {
    // Cut toward zero, so -3.7 becomes -3 and 0.8 becomes 0.
    value = std::trunc(value);
    // Changes of less than one whole unit show nothing. Written as a negated comparison, the test
    // also turns away a value that is not a number.
    if (!(std::abs(value) >= 1)) return;
    constexpr float kDuration = 0.6f;
    constexpr float kRise = 60;
    const Ref<Text> text = _widgets.CrewChangeEffect;
    const bool positive = value > 0;
    const Color color = positive ? theme::kGreen : theme::kTextBad;
    SceneObject& object = text->GetObject();
    // The move runs on the object, and the sequence on the text, so an effect that is still
    // playing has to be ended on both.
    Tweens::Kill(object, false);
    Tweens::Kill(text.Get(), false);
    text->SetColor(color.WithAlpha(0));
    // Remembered on the first run alone. A later call can catch the label halfway up, and taking
    // its position then would make the starting point climb with each effect.
    if (!_crewEffectHome) _crewEffectHome = object.LocalPosition();
    const Vec3 home = *_crewEffectHome;
    // The given delay is used twice, before the text appears and again before it moves. With a
    // delay of 1 second it appears at 1, rises by 60 from 2 to 2.6 and has faded out at 3.2.
    Tweens::Sequence(text.Get())
        .AppendInterval(delayBeforePlay)
        .AppendCallback(this,
                        [text, positive, value, color, home] {
                            // Place, text and colour are set when the first delay is over, so the
                            // label stays invisible until then.
                            text->GetObject().SetLocalPosition(home);
                            text->SetText((positive ? "+" : "") + ToWholeFigure(value) + "/m");
                            text->SetColor(color);
                        })
        .AppendInterval(delayBeforePlay)
        .Append(Tweens::LocalMove(object, home + Vec3(0, kRise, 0), kDuration))
        .Append(Tweens::Fade(text, 0, kDuration));
}

void ModuleMainPanelView::PlayUpgradeEffect(const Ref<Text>& text) { Pulse(text); }

}  // namespace orbika::module_window
