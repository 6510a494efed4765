#include "meta/offline_time/offline_manager.h"

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"

namespace orbika::meta {
namespace {

constexpr const char* kOfflineTimeSavePath = "OfflineTime";
constexpr const char* kOfflineManagerTemplate = "Offline Manager";

struct OfflineTimeRecord {
    DateTime QuitTime;

    void Fields(Archive& a) { a.Required("QuitTime", QuitTime); }
};

// Stamps the application's quit and focus changes with the time. A pause alone does not count as leaving.
class OfflineManagerView : public View {
public:
    Event<DateTime> OnAppQuit;
    Event<DateTime> OnSoftClose;
    Event<DateTime> OnSoftStart;

private:
    void OnApplicationQuit() override { OnAppQuit.Invoke(DateTime::Now()); }
    void OnApplicationFocus(bool hasFocus) override { (hasFocus ? OnSoftStart : OnSoftClose).Invoke(DateTime::Now()); }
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
    void Execute() override { _manager->Initialize(DateTime::Now(), *_saves); }

    Inject<IOfflineTimeManager> _manager{this};
    Inject<persistence::ISaveService> _saves{this};
};

}  // namespace

void OfflineManager::Initialize(DateTime startTime, persistence::ISaveService& saveService) {
    _saveService = saveService;
    _startTime = startTime;
    const auto saved = saveService.Load<OfflineTimeRecord>(kOfflineTimeSavePath);
    _quitTime = saved ? saved->QuitTime : startTime;
}

TimeSpan OfflineManager::GetOfflineTimeSpan() const {
    return _startTime > _quitTime ? _startTime - _quitTime : TimeSpan();
}

void OfflineManager::SetQuitTime(DateTime dateTime) {
    _quitTime = dateTime;
    if (_saveService) _saveService->Save(OfflineTimeRecord{dateTime}, kOfflineTimeSavePath);
}

void OfflineManager::MarkPresent(DateTime dateTime) {
    if (_saveService) _saveService->Save(OfflineTimeRecord{dateTime}, kOfflineTimeSavePath);
}

void OfflineManager::SoftStartEventHandler(DateTime dateTime) {
    _startTime = dateTime;
    OnSoftStart.Invoke(GetOfflineTimeSpan());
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
