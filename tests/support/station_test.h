#pragma once

#include <functional>

#include "balance/api/currencies.h"
#include "balance/api/upgrade_cost.h"
#include "camera/api/camera_controller.h"
#include "engine/drawing/camera.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "station/api/module.h"
#include "station/api/module_view.h"
#include "station/api/station_config_provider.h"
#include "station/placement/preview_module_view.h"
#include "support/game_test.h"

namespace orbika::test {

// The whole game, with shortcuts for building on the station without its windows.
class StationTest : public GameTest {
public:
    using Place = station::Coordinate2D;

    station::IStationConfigurator& Configurator() { return Get<station::IStationConfigurator>(); }
    station::IModuleRegister& Modules() { return Get<station::IStationConfigProvider>().ModuleRegister(); }
    balance::ICurrency& Cash() { return Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>(); }
    static Vec3 PositionOf(Place cell) { return cell.ToVector3() * 15.0f; }
    static Vec3 OnScreen(Vec3 point) { return {Vec2(Camera::Main()->WorldToScreenPoint(point)), 0}; }

    static station::AStationModuleView& ViewOf(const station::ModulePtr& module) {
        for (const auto& view : FindComponents<station::AStationModuleView>()) {
            if (view->ModuleData == module) return *view;
        }
        throw std::out_of_range(module->Id() + " has no view");
    }

    // Chooses a type as the catalogue does.
    station::APreviewModuleView& Choose(station::EModuleType type) {
        const auto config = Get<station::IStationConfigProvider>().GetConfigModuleByType(type);
        Configurator().SetActiveModuleTemplate(config);
        auto& preview = *Configurator().SpawnPreviewModule(config)->GetComponent<station::APreviewModuleView>();
        preview.CameraController = Get<camera::ICameraController>();
        preview.ScreenBounds = Bounds::Around(Vec3(0), Vec3(1e5f));
        Configurator().ChangeState(station::EConfiguratorState::ReadyToBuild);
        return preview;
    }

    // Holds the preview over a cell for two frames' worth of moves.
    static void DragTo(station::APreviewModuleView& preview, Place cell) {
        const Vec3 target = OnScreen(PositionOf(cell));
        preview.OnSelect(OnScreen(preview.ModuleCenter()));
        preview.OnModuleMovement(target);
        preview.OnModuleMovement(target);
        preview.OnDeselect(target);
    }

    // Gives the module, or null when the placement is refused.
    station::ModulePtr Confirm(station::APreviewModuleView& preview) {
        station::ModulePtr placed;
        const Ref<SceneObject> object = preview.GetObject();
        const auto onPlaced = [&] {
            placed = Modules().ModulesList().back();
            object->DestroyImmediate();
        };
        Configurator().OnConfirmSelection(preview.RequiredAreaCellViews, preview.RequiredAreaCellStates,
                                          {this, onPlaced}, {});
        return placed;
    }

    // These two see to the money themselves.
    station::ModulePtr StartBuilding(station::EModuleType type, Place cell) {
        Cash().SetAmount(kPlenty);
        station::APreviewModuleView& preview = Choose(type);
        DragTo(preview, cell);
        return Confirm(preview);
    }
    bool StartUpgrade(const station::ModulePtr& module) {
        Cash().SetAmount(kPlenty);
        return module->UpgradeToNextLevel(Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies());
    }

    static void FinishTimer(const station::ModulePtr& module) { module->RewindUpgradeTime(module->TimeLeft() + 1); }

    // The built-in config at `path` with `member` set to `value` in every row of its list `rows`, as an operator may
    // publish it.
    static Json EveryRowWith(const char* path, const char* rows, const char* member, Json value) {
        return EachRowChanged(path, rows, [&](Json& row, int) { row.Set(member, value); });
    }
    // The built-in config at `path` with each row of its list `rows` changed by `change`, which is told its index.
    static Json EachRowChanged(const char* path, const char* rows, const std::function<void(Json& row, int)>& change) {
        Json config = Json::Parse(*Resources::LoadText(path));
        Json changed = Json::Array();
        for (Json row : config[rows].Items()) {
            change(row, changed.Size());
            changed.Add(std::move(row));
        }
        config.Set(rows, changed);
        return config;
    }

    // The built-in config of mining modules, and that config with `slots` shuttle slots at every level.
    static Json BuiltInMiningModule() { return Json::Parse(*Resources::LoadText("Config/Modules/MiningModuleConfig")); }
    static Json MiningModuleOpening(int slots) {
        return EveryRowWith("Config/Modules/MiningModuleConfig", "MaxShuttleCount", "MaxShuttleCount", Json(slots));
    }

    // Spoils a saved placement so that nothing tells where it stood, which leaves it out at the next start: its index
    // below every one, and its id naming none.
    static void SpoilWhereItStood(Json& placement) {
        placement.Set("Idx", Json(-1));
        placement.Set("Id", Json("spoilt"));
    }
    // A kind's placements file, as read, with the placement of `idx` so spoilt.
    static std::string WithThePlacementLeftOut(const std::string& file, int idx) {
        Json read = Json::Parse(file);
        Json placements = Json::Array();
        bool found = false;
        for (Json placement : read["Save"].Items()) {
            if (placement["Idx"].AsInt() == idx) {
                SpoilWhereItStood(placement);
                found = true;
            }
            placements.Add(std::move(placement));
        }
        if (!found) throw std::invalid_argument(fmt::format("no placement of Idx {} in {}", idx, file));
        read.Set("Save", placements);
        return read.ToText();
    }

private:
    static constexpr double kPlenty = 1e12;
};

}  // namespace orbika::test
