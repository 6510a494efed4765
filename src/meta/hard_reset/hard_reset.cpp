#include "meta/hard_reset/hard_reset.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "balance/api/currencies.h"
#include "balance/api/save_names.h"
#include "balance/api/unit_model.h"
#include "engine/data/numbers.h"
#include "engine/records/json.h"
#include "engine/routines/routine.h"
#include "framework/config/game_wide_config.h"
#include "framework/format/string_formatter.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/game_wipe.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "sdk/api/analytics_loading_data.h"
#include "station/api/module_configs.h"
#include "station/api/starting_station.h"
#include "station/api/station_progress.h"
#include "tutorial/api/completed_tutorials.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/collect_effects.h"
#include "ui/kit/buttons/button_extended.h"
#include "ui/windows/window_frames.h"

namespace orbika::meta {
namespace {

constexpr const char* kHardResetConfigKey = "HardResetConfig";
constexpr const char* kPurchasesKey = "Purchases";
constexpr const char* kCommandModuleConfigName = "CommandModuleConfig";

std::optional<Version> SavedResetVersion(persistence::ISaveService& saves) {
    const auto text = saves.Load<std::string>(HardResetSave::kKey);
    return text ? Version::Parse(*text) : std::nullopt;
}

// Every game keeps the record from its first start on, as nothing until a reset is applied and as the version of the
// last one applied after that, so one that is missing or damaged after the first launch was lost, and a reset read from
// it would wipe the station a second time.
bool IsResetRecordLost(persistence::ISaveService& saves) {
    if (SavedResetVersion(saves)) return false;
    std::string text;
    if (!saves.TryReadJson(HardResetSave::kKey, text, {})) return true;
    try {
        const Json stored = Json::Parse(text, saves.FileName(HardResetSave::kKey, {}));
        const bool isNothing = stored.IsNull() || (stored.IsObject() && stored.Has("Save") && stored["Save"].IsNull());
        return !isNothing;
    } catch (const JsonError&) {
        return true;
    }
}

// The station's grid, by which the start tells an index that no module can have and where a starting module stands.
std::optional<station::GridSize> Grid() {
    const std::optional<station::GridConfiguration> grid = station::LoadGrid();
    if (!grid) return std::nullopt;
    return station::GridSize{grid->Width, grid->Height};
}

// Nothing is wiped nor counted as applied: the next start that can read the file decides, as this one would have.
void WaitForAStartThatCanRead(const Version& reset, const std::string& file) {
    Log::Warning("The reset {} waits for a start that can read {}.", reset.ToString(), file);
}

class TryHardResetCommand : public Command {
    void Execute() override {
        const auto config = _remoteConfig->GetCachedOrBuiltIn<HardResetConfig>(
            kHardResetConfigKey, "DefaultConfig/" + std::string(kHardResetConfigKey));
        auto* service = dynamic_cast<HardResetService*>(_service.Get());
        // The claim records the reset that it paid for: the one that wiped the game, which a config published since may
        // no longer name.
        _finish->AddOnce(this, [this, version = config.Version] {
            const auto* owing = dynamic_cast<HardResetService*>(_service.Get());
            const std::optional<Version> paid = owing && owing->OwedVersion() ? owing->OwedVersion() : version;
            if (paid) _saves->Save(paid->ToString(), HardResetSave::kKey);
        });
        if (service) service->Initialize(config);
        if (service && service->ResumeOwed()) return;

        const auto application = Version::Parse(CurrentHost().Device().ApplicationVersion);
        if (!IsResetDue(config.Version, application, SavedResetVersion(*_saves))) return;
        const std::optional<station::StationModuleConfig> command =
            station::LoadModuleConfig(*_remoteConfig, kCommandModuleConfigName);
        const std::optional<station::StationModuleConfig> builtInCommand =
            station::LoadBuiltInModuleConfig(kCommandModuleConfigName);
        const auto game = _remoteConfig->GetCachedOrBuiltIn<framework::GameWideConfigContainer>(
            framework::kGameWideConfigName, framework::kGameWideConfigName);
        if (const std::optional<std::string> unread =
                service ? service->CountStation(framework::BuildingSystemConfigOf(game),
                                                station::LoadModuleConfigs(*_remoteConfig), command, builtInCommand)
                        : std::nullopt) {
            return WaitForAStartThatCanRead(*config.Version, *unread);
        }
        if (sdk::AnalyticsLoadingData::IsFirstLaunch() == false) {
            if (!IsResetRecordLost(*_saves)) return _service->Reset();
            Log::Warning("The save \"{}\" is missing or damaged in a played game: its reset counts as applied.",
                         HardResetSave::kKey);
            _saves->Save(config.Version->ToString(), HardResetSave::kKey);
        } else {
            // Nothing to wipe on a first launch: the reset counts as applied.
            _saves->Save(config.Version->ToString(), HardResetSave::kKey);
        }
    }

    Inject<IHardResetService> _service{this};
    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<FinishHardResetSignal> _finish{this};
};

class WaitEndOfFrameCommand : public Command {
    void Execute() override {
        Retain();
        _coroutines->StartCoroutine(WaitAndRelease());
    }

    Routine WaitAndRelease() {
        co_await EndOfFrame();
        Release();
    }

    Inject<framework::ICoroutineProvider> _coroutines{this};
};

class HardResetCommand : public Command {
    void Execute() override {
        if (auto* service = dynamic_cast<HardResetService*>(_service.Get()); service && service->TakeRepayment()) {
            // The popup was shown once for this reset; its gems go back into the wallet that the wipe has emptied.
            balance::ICurrency& gems = _balance->GetCurrency(balance::HardCurrency::kId);
            gems.SetAmount(gems.Amount() + service->GetUpgradeReward());
            return;
        }
        if (!_service->WasReset()) return;
        auto options = std::make_shared<HardResetRewardOptions>();
        options->Reward = _service->GetUpgradeReward();
        options->CloseAction = {this, &HardResetCommand::OnRewardClaimed};
        Retain();
        _screenAlpha->Dispatch(1.0f);
        ui::UserInputTimedLock::UnLock();
        _openWindow->Open<HardResetRewardPopup>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force, .OpensUnasked = true});
    }

    void OnRewardClaimed() {
        ui::UserInputTimedLock::Lock(true);
        _finish->Dispatch();
        _coroutines->StartCoroutine(FinishAfterPause());
    }

    Routine FinishAfterPause() {
        co_await WaitSeconds(2.5f);
        _screenAlpha->Dispatch(0.0f);
        Release();
    }

    Inject<IHardResetService> _service{this};
    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<FinishHardResetSignal> _finish{this};
    Inject<framework::ICoroutineProvider> _coroutines{this};
    Inject<tutorial::ChangeScreenAlphaSignal> _screenAlpha{this};
};

}  // namespace

void HardResetConfig::Fields(Archive& a) {
    a("Version", Version);
    a("BaseReward", BaseReward, AtLeast(0));
    a("RewardPerCmndLevel", RewardPerCmndLevel, AtLeast(0));
    a("RewardPerModule", RewardPerModule, AtLeast(0));
}

bool IsResetDue(const std::optional<Version>& reset, const std::optional<Version>& application,
                const std::optional<Version>& applied) {
    // A version that cannot be read resets nothing.
    if (!reset || !application) return false;
    return *application >= *reset && *reset > applied.value_or(Version{0, 0});
}

void HardResetOwed::Fields(Archive& a) {
    a("Version", Version);
    // What the count writes: a level below 1 or a count below nothing would take gems back at the repayment.
    a("CommandModuleLevel", CommandModuleLevel, Range{1, std::numeric_limits<int>::max()});
    a("ModulesAmount", ModulesAmount, Range{0, std::numeric_limits<int>::max()});
    Priced.Field(a, "Config");
}

bool HardResetService::ResumeOwed() {
    _owedVersion.reset();
    _owedPrice.reset();
    _stationOfTheOwedReset.reset();
    const auto isTutorialDone = [this] {
        return std::ranges::count(tutorial::LoadCompletedTutorials(*_saves, _configs.Get()),
                                  tutorial::kGreetingsTutorialId) > 0;
    };
    // Most starts have no such record, and need no warning about it.
    if (std::string unused; !_saves->TryReadJson(HardResetOwed::kKey, unused, {})) return false;
    HardResetOwed owed;
    if (!_saves->TryToLoad(HardResetOwed::kKey, owed)) {
        // It may hold a reset whose new game is still in its tutorial, which a reset taken as due would wipe again
        // and pay for the wiped station: this start does neither, and the next that can read it decides.
        if (!_saves->IsKeptUnread(HardResetOwed::kKey) || isTutorialDone() || !_config.Version) return false;
        WaitForAStartThatCanRead(*_config.Version, HardResetOwed::kKey);
        return true;
    }
    if (isTutorialDone()) return false;
    // Owed until paid, whatever config is published since: the reset that the record names is the one that wiped this
    // game. One whose version is spoilt is the reset in use, else the one last applied. A newer reset than it that the
    // config in use names, once it is due, takes over, and counts the station that this one wiped, which the new game
    // in its tutorial stands for: its gems, offered or taken, are the newer reset's to pay, once.
    std::optional<Version> version = Version::Parse(owed.Version);
    if (!version) {
        version = _config.Version ? _config.Version : SavedResetVersion(*_saves);
        if (!version) return false;
        Log::Warning("{}: Version \"{}\" names no version; it is taken for the reset {}, which wiped the game",
                     HardResetOwed::kKey, owed.Version, version->ToString());
    }
    const StationBaseData wiped{.CommandModuleLevel = owed.CommandModuleLevel, .ModulesAmount = owed.ModulesAmount};
    if (_config.Version && *_config.Version > *version &&
        IsResetDue(_config.Version, Version::Parse(CurrentHost().Device().ApplicationVersion),
                   SavedResetVersion(*_saves))) {
        _stationOfTheOwedReset = wiped;
        return false;
    }
    _owedVersion = version;
    // Priced as it was at the wipe; what of that price cannot be read is the config's in use.
    if (owed.Priced) _owedPrice = owed.Priced.Over(_config);
    _stationBaseData = wiped;
    // The version is saved at the claim, and the first-run wipes keep it.
    if (SavedResetVersion(*_saves) == version) {
        _owesRepayment = true;
    } else {
        _wasReset = true;
    }
    return true;
}

std::optional<std::string> HardResetService::CountStation(
    const station::BuildingSystemInitialConfig& startingStation, const std::vector<station::ModuleConfigPtr>& modules,
    const std::optional<station::StationModuleConfig>& commandModule,
    const std::optional<station::StationModuleConfig>& builtInCommandModule) {
    if (CurrentHost().Preferences().IsKeptUnread()) return platform::Preferences::kFile;
    if (_saves->IsKeptUnread(HardResetSave::kKey)) return HardResetSave::kKey;
    for (const station::EModuleType type : EnumValues<station::EModuleType>()) {
        if (_saves->IsKeptUnread(EnumName(type))) return std::string(EnumName(type));
    }
    // The new game of a reset still owed stands for the station that that reset wiped.
    if (_stationOfTheOwedReset) {
        _stationBaseData = *_stationOfTheOwedReset;
        return std::nullopt;
    }
    station::StationProgressProvider progress;
    progress.Initialize(*_saves);
    const auto configOf = [&](station::EModuleType type) -> const station::StationModuleConfig* {
        const auto config = std::ranges::find_if(
            modules, [type](const station::ModuleConfigPtr& item) { return item && item->ModuleType == type; });
        return config == modules.end() ? nullptr : config->get();
    };
    // The station as the next start stands it, each module that it began with included where its placement is lost.
    const std::vector<station::StandingModule> standing =
        station::ModulesOfTheNextStart(startingStation, progress, *_saves, configOf, Grid());
    _stationBaseData = {.ModulesAmount = static_cast<int>(standing.size())};
    const auto command =
        std::ranges::find(standing, station::EModuleType::CommandModule, &station::StandingModule::Type);
    if (command == standing.end() || !balance::IsSafeSaveName(command->UnitId)) return std::nullopt;
    balance::UnitRecord unit;
    if (_saves->TryToLoad(command->UnitId, unit) && unit.Level > 0) {
        // Counted at the level that the player reached, by the unit's rule, held to the higher of the game's own top
        // and that of the config in use: a level reached stays paid under a lowered published top, and one that no top
        // gives pays nothing more.
        int64_t level = 1;
        if (commandModule) {
            balance::UnitConfig config = commandModule->ToUnitConfig();
            if (builtInCommandModule) config.MaxLevel = std::max(config.MaxLevel, builtInCommandModule->MaxLevel);
            balance::UnitModel model(unit);
            framework::LoggerService logger;
            model.ApplyConfig(config, logger);
            level = model.Level();
        }
        _stationBaseData.CommandModuleLevel =
            static_cast<int>(std::clamp<int64_t>(level, 1, std::numeric_limits<int>::max()));
    } else if (_saves->IsKeptUnread(command->UnitId)) {
        return command->UnitId;
    }
    return std::nullopt;
}

void HardResetService::Reset() {
    // The wipe and the record of what it owes join the frame's group and land wholly or not at all: a kill at any
    // moment leaves the old game, which the next start resets again for the same station, or the wiped one with the
    // record. The purchases stay as they are, byte for byte.
    persistence::WipeTheGame(*_saves, {kPurchasesKey});
    sdk::AnalyticsLoadingData::SetFirstLaunch(true);
    if (_config.Version) {
        _saves->Save(HardResetOwed{.Version = _config.Version->ToString(),
                                   .CommandModuleLevel = _stationBaseData.CommandModuleLevel,
                                   .ModulesAmount = _stationBaseData.ModulesAmount,
                                   .Priced = _config},
                     HardResetOwed::kKey);
    }
    _wasReset = true;
}

double HardResetService::GetUpgradeReward() const {
    const HardResetConfig& price = _owedPrice ? *_owedPrice : _config;
    return price.BaseReward + double(price.RewardPerCmndLevel) * (_stationBaseData.CommandModuleLevel - 1) +
           double(_stationBaseData.ModulesAmount) * price.RewardPerModule;
}

// The popup

void HardResetRewardPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Menus/hard_reset_title"), 860);
    Widgets widgets;
    kit::Body(popup.Body, kit::Term("Menus/hard_reset_text"));
    const Ui reward = kit::Well(popup.Body).Named("Reward").Row(theme::kGap, Anchor::kCenter).Pad(theme::kPadding);
    kit::Icon(reward, "UI/Icons/ui_icn_hc", 120);
    widgets.RewardText = kit::Outlined(reward, {}, 80).Named("Amount");
    widgets.ReceiveButton = kit::Button(popup.Body, kit::Term("Menus/hard_reset_receive")).Named("Receive");
    ui::AddWindow<HardResetRewardPopup>(root, popup, widgets);
}

void HardResetRewardPopup::OnEnable() {
    BaseWindow::OnEnable();
    _pending = Options();
    _widgets.ReceiveButton->OnClick.Add(this, [this] {
        OnReceive();
        Hide();
    });
    CloseButton->OnClick.Add(this, &HardResetRewardPopup::OnReceive);
    _widgets.RewardText->SetText(framework::ModifiedStringFormatter::ToIdleFormat(_pending->Reward));
}

void HardResetRewardPopup::OnDisable() {
    _widgets.ReceiveButton->OnClick.RemoveAll(this);
    CloseButton->OnClick.RemoveAll(this);
    // Closed some other way, such as by another popup taking the layer: the gems are still owed.
    OnReceive();
    WithOptions::OnDisable();
}

void HardResetRewardPopup::OnReceive() {
    const auto options = std::exchange(_pending, nullptr);
    if (!options) return;
    balance::ICurrency& gems = _balance->GetCurrency(balance::HardCurrency::kId);
    gems.SetAmount(gems.Amount() + options->Reward);
    const platform::Display& display = CurrentHost().Display();
    _currencyCollect->Dispatch(ui::CurrencyCollectedArgs{
        .From = Vec3(static_cast<float>(display.Width) / 2, static_cast<float>(display.Height) / 2, 0),

        .IsScreenSpaceSimulation = true,
        .ResourceId = gems.Id(),
        .Amount = ToInt(options->Reward),
        .ShowIncomeText = false,
        .FadeInAnimationStrategy = ui::FadeInAnimationStrategy::Circle,
    });
    if (options->CloseAction) options->CloseAction();
}

// Installers

void HardResetProjectInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<HardResetService, IHardResetService>(Scope::Shared);
    injector.BindSignals<FinishHardResetSignal>(Scope::Shared);
}

std::vector<CommandType> HardResetProjectInstaller::BootSequenceCommands() const {
    return CommandTypes<TryHardResetCommand>();
}

void HardResetSceneInstaller::MapInjections(Injector&) {
    ui::RegisterWindow<HardResetRewardPopup>(ui::WindowLayers::Popup, &HardResetRewardPopup::Build);
}

std::vector<CommandType> HardResetSceneInstaller::BootSequenceCommands() const {
    return CommandTypes<WaitEndOfFrameCommand, HardResetCommand>();
}

}  // namespace orbika::meta
