/*
 * Measures how long the boot takes by watching which command is current. The helper compares the
 * command just left and the one just entered with the landmarks, and writes times and config
 * versions into the global AnalyticsLoadingData. A separate command at the end of the measurement
 * commits the last two times and sends the data.
 */
#include "sdk/events/loading_analytics.h"

#include "engine/core/world.h"
#include "framework/boot/boot_manifest.h"
#include "framework/boot/boot_signals.h"
#include "persistence/api/config_storage.h"
#include "sdk/api/analytics_loading_data.h"
#include "sdk/api/analytics_service_provider.h"

namespace orbika::sdk {

// Records in AnalyticsLoadingData when the boot passes its landmarks.
class AnalyticsLoadingHelper : public Object {
public:
    explicit AnalyticsLoadingHelper(BootLandmarks landmarks) : _landmarks(landmarks) {}

private:
    void OnInjected() override {
        RestartClock();
        _nextCommand->AddListener(this, &AnalyticsLoadingHelper::UpdateCurrentCommand);
        // The listener has only just been added, so the command already at the cursor is taken up
        // by hand.
        UpdateCurrentCommand(_manifest->Cursor);

        const std::optional<bool> wasFirstLaunch = AnalyticsLoadingData::IsFirstLaunch();
        // An empty answer means that nothing is recorded yet, and true is stored. A stored true
        // becomes false on the next start, and a stored false is left alone.
        if (wasFirstLaunch != false) AnalyticsLoadingData::SetFirstLaunch(!wasFirstLaunch.has_value());
    }

    // Ends the subscription made in OnInjected, so that the signal does not call a released
    // helper.
    void OnReleased() override { _nextCommand->RemoveListeners(this); }

    void UpdateCurrentCommand(int index) {
        CommandType command;
        _manifest->TryGetCommandType(index, command);
        // The exchange keeps the type being left, since some landmarks count on entry and others
        // on exit. A repeated type stops at the next line and records nothing twice.
        const TypeId previous = std::exchange(_current, command.Type);
        if (previous == _current) return;

        // The time that the player takes to answer is no loading time.
        if (previous == _landmarks.Consent) RestartClock();

        AnalyticsLoadingData& times = Global<AnalyticsLoadingData>();
        if (_current == _landmarks.ConfigFetch) {
            // Read on entering the fetch, this is the version cached before it. The same lookup on
            // leaving the ConfigCache command gives the remote version, so the two reads must stay
            // at their landmarks.
            times.LocalConfigVersion = CachedConfigVersion();
            times.CommitStartFetchRCTime();
        } else if (previous == _landmarks.ConfigFetch) {
            times.CommitFinishFetchRCTime();
        }
        if (previous == _landmarks.ConfigCache) times.RemoteConfigVersion = CachedConfigVersion();
        if (previous == _landmarks.NextScene) times.CommitStartUnpackingRCTime();
    }

    static void RestartClock() { Global<AnalyticsLoadingData>().LastStartupTime = Time::RealSinceStart(); }

    std::string CachedConfigVersion() const {
        const std::optional<persistence::ConfigData> config = _configs->LoadConfig("GameWideInitialConfig");
        // A config that is not stored and one without a version give the same fallback text.
        return config ? config->Version.value_or("") : "";
    }

    Inject<framework::BootSequenceManifest> _manifest{this};
    Inject<framework::NextInstallerCommandSignal> _nextCommand{this};
    Inject<persistence::IConfigsLocalStorageService> _configs{this};
    BootLandmarks _landmarks;
    TypeId _current;
};

class SendLoadingAnalyticsCommand : public Command {
    void Execute() override {
        AnalyticsLoadingData& times = Global<AnalyticsLoadingData>();
        // Both times are committed before SendLoadingData, so they are in the shared data when the
        // events are sent.
        times.CommitFinishUnpackingRCTime();
        times.CommitGameLaunchTime();
        _analytics->SendLoadingData();
    }

    Inject<ILoadingAnalyticsServiceProvider> _analytics{this};
};

std::vector<CommandType> LoadingAnalyticsHelperInstaller::BootSequenceCommands() const {
    return CommandTypes<framework::InjectCommand<AnalyticsLoadingHelper>>();
}

void LoadingAnalyticsHelperInstaller::MapInjections(Injector& injector) {
    // A maker is needed because the constructor takes the landmarks. They are copied into the
    // lambda, so it does not refer back to the installer.
    injector.BindMaker<AnalyticsLoadingHelper>(
        [landmarks = _landmarks] { return std::make_shared<AnalyticsLoadingHelper>(landmarks); });
}

std::vector<CommandType> SendLoadingAnalyticsInstaller::BootSequenceCommands() const {
    return CommandTypes<SendLoadingAnalyticsCommand>();
}

}  // namespace orbika::sdk
