/*
 * Declares the entries of the game page and carries out what they do. Declare runs once per
 * registration and ties ids to methods or lambdas; sliders and read-outs name hidden getters and
 * listeners of their own group as dependencies. A slider method turns the position into a whole
 * number, applies it and fires an event for the read-out. The levelling entries start routines
 * that spread the upgrades over many frames, and all of them pay with UpgradePurse.
 */
#include "cheats/game/game_wide_cheats.h"

#include <algorithm>
#include <limits>

#include "balance/api/currencies.h"
#include "engine/data/numbers.h"
#include "framework/providers/coroutine_provider.h"
#include "meta/api/application_rating_service.h"
#include "persistence/api/game_wipe.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_configurator.h"

namespace orbika::cheats {
namespace {

// The whole numbers that a slider from 0 to 1 stands for.
struct SliderSteps {
    // A position outside 0 to 1 is clamped first. For the game speed, 0.25 gives 1 + 0.25 * 4 = 2.
    int At(float position) const { return ToInt(Min + std::clamp(position, 0.0f, 1.0f) * (Max - Min)); }
    // The inverse of At: a game speed of 3 gives (3 - 1) / 4 = 0.5.
    float PositionOf(float value) const { return (value - Min) / (Max - Min); }

    float Min;
    float Max;
};

constexpr SliderSteps kTargetFps{15, 120};
constexpr SliderSteps kGameSpeed{1, 5};
constexpr float kLevellingTimeScale = 100;
constexpr float kModuleUpgradePause = 0.1f;

// The read-out is shared by every registration of the page.
struct ShownFrameRate {
    // The value shown until ChangeTargetFPS first stores another; it is not read from the world's
    // target frame rate.
    int Value = 59;
};

// Makes a new purse on each call, with the largest finite double in both currencies, so one
// upgrade's payment takes nothing from the next.
balance::UpgradeCurrencies UpgradePurse() {
    constexpr double kAmount = std::numeric_limits<double>::max();
    return {std::make_shared<balance::HardCurrency>(kAmount), std::make_shared<balance::SoftCurrency>(kAmount)};
}

}  // namespace

CheatClass GameWideCheats::Class() {
    // The sorting order is one above the lowest int, which GlobalConfigCheats::CheatSettings uses.
    return {.Name = "Game",
            .Context = kGameContext,
            .SortingOrder = std::numeric_limits<int>::min() + 1,
            .ColorScheme = CheatColorSchemes::BlueAndWhite};
}

void GameWideCheats::Declare() {
    Group("general", "General").Operation("reset", "Reset The Progress", &GameWideCheats::ResetGameProgress);
    DeclareFrameRate();
    DeclareGameSpeed();
    Group("gameplay", "Gameplay")
        .Operation("complete_building", "Complete All Building/Upgrades",
                   [this] { _configurator->SkipAllBuildingProcess(); })
        .Order(255);
    Group("Rate Us", "Rate Us")
        .Operation("rate_us_window", "Force Open Rate Us Popup", &GameWideCheats::ForceRateUpPopup);
    DeclareUpgrades();
}

void GameWideCheats::DeclareFrameRate() {
    const auto rate = [] { return Global<ShownFrameRate>().Value; };
    // Captures the other lambda by value, because both are called long after this method has
    // returned.
    const auto position = [rate] { return kTargetFps.PositionOf(static_cast<float>(rate())); };
    auto group = Group("optimization", "Optimization");
    // The slider takes its position from the hidden getter below. Dependencies are looked up by id
    // within the group once everything is declared, so the getter may come later.
    group.Range("fps_slider", "", &GameWideCheats::ChangeTargetFPS).DependsOn("get_fps_norm").Order(255).QuickAccess();
    group.DataGetter("get_fps_norm", "Change target FPS", position).Hidden();
    group.DataGetter("get_fps", "Target FPS:", rate).DependsOn("fps_listen").Order(510).QuickAccess();
    group.Listener("fps_listen", OnTargetFPSChanged);
}

void GameWideCheats::DeclareGameSpeed() {
    const auto position = [] { return kGameSpeed.PositionOf(Time::Scale()); };
    auto group = Group("gamespeed", "Game Speed");
    group.Listener("game_speed_listen", OnGameSpeedChange);
    group.Operation("speedup_reset", "Reset Game Speed Back To X1", [] { Time::SetScale(1); });
    group.Range("game_speed_slider", "Set Target Speed: ", &GameWideCheats::GameSpeedChange)
        .DependsOn("get_game_speed_normalized")
        .Order(245)
        .QuickAccess();
    group.DataGetter("get_game_speed", "Target Speed: ", &Time::Scale)
        .DependsOn("game_speed_listen")
        .Order(250)
        .QuickAccess();
    group.DataGetter("get_game_speed_normalized", "Target Speed: ", position).Hidden();
}

void GameWideCheats::DeclareUpgrades() {
    auto group = Group("building_and_upgrades", "Building & Upgrades");
    group.Operation("upgrade_equipment", "Upgrade Equipment", &GameWideCheats::LevelUpEquipment).Takes({{"moduleId"}});
    group.Operation("upgrade_modules", "Level Up Modules To Max",
                    [this] { _routines->StartCoroutine(LevelUpAllModules()); });
    group.Operation("LevelUpAllEquipments", "Level Up Equipments To Max",
                    [this] { _routines->StartCoroutine(LevelUpAllEquipments()); });
}

void GameWideCheats::ResetGameProgress() {
    persistence::WipeTheGame(*_saveService, {});
    // The run still holds the old game, which its quit would save again over the wiped one.
    _saveService->ShutForTheRun();
    World::Current().RequestQuit();
    Log::Error("RE-LAUNCH THE GAME, PLEASE!! YOUR PROGRESS WAS RESET.");
}

void GameWideCheats::ChangeTargetFPS(float value) {
    const int rate = kTargetFps.At(value);
    // Stored before the event fires, because the getters behind the read-out and the slider read
    // this value and not the world's.
    Global<ShownFrameRate>().Value = rate;
    OnTargetFPSChanged.Invoke();
    World::Current().TargetFrameRate = rate;
}

void GameWideCheats::GameSpeedChange(float value) {
    // Sets the scale before the event, since the getters read Time::Scale. Only whole speeds from
    // 1 to 5 can come out.
    Time::SetScale(static_cast<float>(kGameSpeed.At(value)));
    OnGameSpeedChange.Invoke();
}

void GameWideCheats::ForceRateUpPopup() {
    // The rating service is optional; without it the entry does nothing.
    if (_ratingService) _ratingService->ShowRateUsPopUpView();
}

void GameWideCheats::LevelUpEquipment(const std::string& moduleId) {
    const station::ModulePtr module = _configProvider->ModuleRegister().GetModuleByID(moduleId);
    if (!module) return Log::Error("Can't find module with Id: {}", moduleId);
    for (const station::UnitPtr& equipment : module->EquipmentModels()) {
        // Starts one routine per piece of equipment without waiting, so they advance side by side.
        // LevelUpAllEquipments finishes each before it begins the next.
        _routines->StartCoroutine(UpgradeWhileAllowed(module, equipment));
    }
}

Routine GameWideCheats::LevelUpAllEquipments() {
    Time::SetScale(kLevellingTimeScale);
    // A copy of the list, so the loop does not depend on the register's own list while the routine
    // is suspended.
    const std::vector<station::ModulePtr> modules = _configProvider->ModuleRegister().ModulesList();
    for (const station::ModulePtr& module : modules) {
        for (const station::UnitPtr& equipment : module->EquipmentModels()) {
            Routine upgrade = UpgradeWhileAllowed(module, equipment);
            co_await upgrade;
        }
    }
    // Goes back to normal speed, whatever the scale was before the run.
    Time::SetScale(1);
}

Routine GameWideCheats::LevelUpAllModules() {
    const std::vector<station::ModulePtr> modules = _configProvider->ModuleRegister().ModulesList();
    for (const station::ModulePtr& module : modules) {
        while (!module->IsMaxLevel()) {
            if (module->UpgradeToNextLevel(UpgradePurse())) {
                // Lets a frame pass between the start of the upgrade and the skipping of its time.
                co_await NextFrame();
                module->TrySkipUpgradeTime();
            }
            // Also reached when the upgrade was refused. Without this wait, a refusal would repeat
            // the loop without ever handing control back to the game.
            co_await WaitSeconds(kModuleUpgradePause);
        }
    }
}

// Takes its pointers by value, so that they are kept in the coroutine's frame; the caller's loop
// variables may be gone by the time it resumes.
Routine GameWideCheats::UpgradeWhileAllowed(station::ModulePtr module, station::UnitPtr equipment) {
    // Asked again before every step, since both the level and the requirements for the next one
    // change as upgrades go through.
    while (MayUpgrade(*module, equipment)) {
        module->UpgradeEquipment(equipment, UpgradePurse());
        co_await NextFrame();
    }
    module->DeselectAllEquipment();
}

bool GameWideCheats::MayUpgrade(const station::IModule& module, const station::UnitPtr& equipment) const {
    if (equipment->IsMaxLevel()) return false;
    const auto& guards = module.EquipmentConfigs().at(equipment)->EquipmentUpgradeRequirements;
    // Looks for a guard on the next level: equipment at level 4 needs the entry for level 5. If
    // there is none, the upgrade is allowed.
    const auto guard = std::ranges::find(guards, equipment->Level() + 1, &station::UpgradeRequirement::ForLevel);
    return guard == guards.end() || _requirementsValidator->MeetsRequirements(guard->Requirements, &module);
}

}  // namespace orbika::cheats
