#pragma once

#include <map>

#include "balance/boosters/booster.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"

namespace orbika::framework {
class IAppEventsProvider;
class ICoroutineProvider;
}  // namespace orbika::framework
namespace orbika::persistence {
class ISaveService;
}

namespace orbika::balance {

struct BoosterServiceConfig {
    // Seconds between the clock's passes.
    float TickTime = 1;

    void Fields(Archive& a);
};

// What is saved of a running timed booster.
struct BoosterSaveState {
    std::string Id;
    float ActiveTimeLeft = 0;
    EBoosterState State = EBoosterState::None;

    void Fields(Archive& a);
};

// Makes boostables and boosters, links and times them, and carries the running ones over a quit.
class BoosterService : public Object, public IBoosterService, public IBoostableFactory, public IBoosterFactory {
public:
    void Initialize(const BoosterServiceConfig& config);

    std::shared_ptr<IBoostable> Create(const std::string& id) override;
    std::shared_ptr<IBooster> Create(const BoosterConfig& config) override;

    void Activate(IBooster& booster) override;
    void Deactivate(IBooster& booster) override;
    std::vector<std::shared_ptr<IBooster>> GetActiveBoosters() const override;
    std::vector<std::shared_ptr<IBooster>> GetActiveBoosters(const IBoostable& boostable) const override;

private:
    // Null for a booster that this service did not make.
    std::shared_ptr<Booster> Linked(const IBooster& booster) const;
    std::vector<std::shared_ptr<Boostable>> BoostablesOf(const Booster& booster) const;
    bool IsApplied(const std::shared_ptr<Booster>& booster) const;
    void Trace(const std::string& message) const;
    void Warn(const std::string& message) const;

    Routine RunClock();
    void AdvanceClock();
    void LoadState();
    void Shutdown();

    Inject<framework::ICoroutineProvider> _coroutines{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::ILoggerService> _logger{this};

    float _tickTime = 1;
    bool _isRunning = false;
    // How often each id has been refused since it was taken.
    std::map<std::string, int> _createdBoostables;
    std::map<std::string, int> _createdBoosters;
    std::map<std::string, std::shared_ptr<Boostable>> _boostablesCollection;
    std::map<std::string, std::shared_ptr<Booster>> _boosterSetup;
    std::map<std::string, BoosterSaveState> _savedBoosters;
    // Timed and passive alike, in order of activation.
    std::vector<std::shared_ptr<Booster>> _applied;
};

}  // namespace orbika::balance
