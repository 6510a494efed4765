#pragma once

#include "framework/boot/installer.h"
#include "meta/api/offline_time_manager.h"

namespace orbika::meta {

// Remembers, across launches, when the player left: the latest moment that the game has seen running, which only
// moves forward, so that a clock put back and forward again finds no time away that was seen or paid already.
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
    void Write();

    DateTime _quitTime;
    DateTime _startTime;
    DateTime _latestSeen;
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
