#pragma once

#include <optional>
#include <string>

namespace orbika::sdk {

// The loading clock and the moments of the boot that it has recorded: `Global<AnalyticsLoadingData>()`.
// Times are seconds on that clock, and 0 until they are committed.
struct AnalyticsLoadingData {
    // The clock's zero, in real seconds since the application started.
    double LastStartupTime = 0;
    double RealtimeSinceStartup() const;

    double StartFetchRCTime = 0;
    double FinishFetchRCTime = 0;
    double StartDownloadRCTime = 0;
    double FinishDownloadRCTime = 0;
    double StartUnpackingRCTime = 0;
    double FinishUnpackingRCTime = 0;
    double GameLaunchTime = 0;

    void CommitStartFetchRCTime() { StartFetchRCTime = RealtimeSinceStartup(); }
    void CommitFinishFetchRCTime() { FinishFetchRCTime = RealtimeSinceStartup(); }
    void CommitStartDownloadRCTime() { StartDownloadRCTime = RealtimeSinceStartup(); }
    void CommitFinishDownloadRCTime() { FinishDownloadRCTime = RealtimeSinceStartup(); }
    void CommitStartUnpackingRCTime() { StartUnpackingRCTime = RealtimeSinceStartup(); }
    void CommitFinishUnpackingRCTime() { FinishUnpackingRCTime = RealtimeSinceStartup(); }
    void CommitGameLaunchTime() { GameLaunchTime = RealtimeSinceStartup(); }

    // Of the cached "GameWideInitialConfig", before the fetch and after the downloads.
    std::optional<std::string> LocalConfigVersion;
    std::optional<std::string> RemoteConfigVersion;

    // Kept in the preferences; unset until the first launch has decided it.
    static std::optional<bool> IsFirstLaunch();
    static void SetFirstLaunch(std::optional<bool> isFirstLaunch);
};

}  // namespace orbika::sdk
