#pragma once

#include <optional>

#include "framework/boot/installer.h"
#include "meta/api/offline_time_manager.h"

namespace orbika::meta {

// Remembers, across launches, when the player left: the latest moment that the game has seen running, which only
// moves forward, and moves on with the time that the game runs, so that a clock put back and forward again finds no
// time away that was seen, played or paid already.
class OfflineManager : public Object, public IOfflineTimeManager {
public:
    void Initialize(DateTime startTime, persistence::ISaveService& saveService) override;

    DateTime QuitTime() const override { return _quitTime; }
    DateTime StartTime() const override { return _startTime; }
    TimeSpan GetOfflineTimeSpan() const override;

    void SetQuitTime(DateTime dateTime) override;
    void SoftStartEventHandler(DateTime dateTime) override;
    void MarkPresent(DateTime dateTime) override;

private:
    void See(DateTime dateTime);
    // From now on, until the next leave, the game runs, and the time it runs is seen.
    void RunFromHere();
    void Write();

    DateTime _quitTime;
    DateTime _startTime;
    DateTime _latestSeen;
    // While the game runs: the latest moment seen when it began to, and the monotonic clock's reading then.
    DateTime _runningFrom;
    std::optional<double> _runningSince;
    Ref<persistence::ISaveService> _saveService;
};

// Binds the offline time manager. It goes before every feature that catches up on the time away.
class OfflineSystemInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Registers the template "Offline Manager".
void RegisterOfflineTimeContent();

}  // namespace orbika::meta
