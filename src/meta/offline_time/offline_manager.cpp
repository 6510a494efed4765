#include "meta/offline_time/offline_manager.h"

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"

namespace orbika::meta {
namespace {

constexpr const char* kOfflineTimeSavePath = "OfflineTime";
constexpr const char* kOfflineManagerTemplate = "Offline Manager";

// The moment from which the next start counts the time away. Written in UTC; an earlier build wrote it with the zone's
// offset, which reads as the same moment.
struct OfflineTimeRecord {
    DateTime QuitTime;

    void Fields(Archive& a) { a.Required("QuitTime", QuitTime); }
};

// Stamps the application's quit and focus changes with the time, in UTC. A pause alone does not count as leaving.
class OfflineManagerView : public View {
public:
    Event<DateTime> OnAppQuit;
    Event<DateTime> OnSoftClose;
    Event<DateTime> OnSoftStart;

private:
    void OnApplicationQuit() override { OnAppQuit.Invoke(DateTime::UtcNow()); }
    void OnApplicationFocus(bool hasFocus) override {
        (hasFocus ? OnSoftStart : OnSoftClose).Invoke(DateTime::UtcNow());
    }
};

class OfflineManagerMediator : public MediatorOf<OfflineManagerView> {
    void OnRegister() override {
        _view->OnAppQuit.Add(_manager.Get(), &IOfflineTimeManager::SetQuitTime);
        _view->OnSoftClose.Add(_manager.Get(), &IOfflineTimeManager::SetQuitTime);
        _view->OnSoftStart.Add(_manager.Get(), &IOfflineTimeManager::SoftStartEventHandler);
    }

    Inject<IOfflineTimeManager> _manager{this};
};

class InstantiateManagerPrefabCommand : public Command {
    void Execute() override {
        if (const Template manager = Resources::LoadTemplate(kOfflineManagerTemplate)) {
            Instantiate(manager, _contextView.Get());
        } else {
            _logger->PrintLog(fmt::format("Asset {} does not exist in the Resources folder!", kOfflineManagerTemplate),
                              LogType::Error);
        }
    }

    Inject<framework::ILoggerService> _logger{this};
    Inject<SceneObject> _contextView{this, kContextRoot};
};

class InitializeOfflineManagerCommand : public Command {
    void Execute() override { _manager->Initialize(DateTime::UtcNow(), *_saves); }

    Inject<IOfflineTimeManager> _manager{this};
    Inject<persistence::ISaveService> _saves{this};
};

}  // namespace

void OfflineManager::Initialize(DateTime startTime, persistence::ISaveService& saveService) {
    _saveService = saveService;
    _startTime = startTime.ToUniversalTime();
    const auto saved = saveService.Load<OfflineTimeRecord>(kOfflineTimeSavePath);
    // The zone of a reading with an offset is the device's, so this is the moment that was written, in UTC.
    _quitTime = saved ? saved->QuitTime.ToUniversalTime() : _startTime;
    See(_quitTime);
    See(_startTime);
    RunFromHere();
}

TimeSpan OfflineManager::GetOfflineTimeSpan() const {
    return _startTime > _quitTime ? _startTime - _quitTime : TimeSpan();
}

void OfflineManager::See(DateTime dateTime) {
    if (_runningSince) {
        // The game has run all along since then, whatever the clock read meanwhile: a clock put back for a session
        // and forward again finds that session seen, and not as time away.
        const double ran = std::max(0.0, CurrentHost().Clock().Monotonic() - *_runningSince);
        _latestSeen = std::max(_latestSeen, _runningFrom + TimeSpan::FromSeconds(ran));
    }
    _latestSeen = std::max(_latestSeen, dateTime.ToUniversalTime());
}

void OfflineManager::RunFromHere() {
    _runningFrom = _latestSeen;
    _runningSince = CurrentHost().Clock().Monotonic();
}

void OfflineManager::SetQuitTime(DateTime dateTime) {
    See(dateTime);
    // What passes from here on, until the game runs again, is time away.
    _runningSince.reset();
    _quitTime = _latestSeen;
    Write();
}

void OfflineManager::MarkPresent(DateTime dateTime) {
    See(dateTime);
    Write();
}

void OfflineManager::SoftStartEventHandler(DateTime dateTime) {
    _startTime = dateTime.ToUniversalTime();
    OnSoftStart.Invoke(GetOfflineTimeSpan());
    See(_startTime);
    RunFromHere();
}

void OfflineManager::Write() {
    if (_saveService) _saveService->Save(OfflineTimeRecord{_latestSeen}, kOfflineTimeSavePath);
}

void OfflineSystemInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<OfflineManager, IOfflineTimeManager>();
}

void OfflineSystemInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<OfflineManagerView, OfflineManagerMediator>();
}

std::vector<CommandType> OfflineSystemInstaller::BootSequenceCommands() const {
    return CommandTypes<InstantiateManagerPrefabCommand, InitializeOfflineManagerCommand>();
}

void RegisterOfflineTimeContent() {
    Resources::RegisterTemplate(kOfflineManagerTemplate,
                                [](SceneObject& root) { root.AddComponent<OfflineManagerView>(); });
}

}  // namespace orbika::meta
