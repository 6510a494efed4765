#pragma once

#include "engine/injection/view.h"
#include "ui/api/collect_effects.h"

namespace orbika {
class ParticleSystem;
}
namespace orbika::mining {
class IShuttleIncomeSource;
}
namespace orbika::resources {
class IStationResourceStorage;
}

// Components of the station's objects that raise or pass on the HUD's collect signals.
namespace orbika::ui {

// Starts the flight from a generator; its builder connects a handler to the generator's collect event.
class UIEffectsTriggerView : public View {
public:
    // Without a start, the flight begins at this object.
    explicit UIEffectsTriggerView(Ref<SceneObject> startPosition = {}, bool isScreenPoint = false)
        : _startPosition(std::move(startPosition)), _isScreenPoint(isScreenPoint) {}

    // Takes the generator's resource id and amount.
    void OnResourceCollectionHandler(std::string_view resourceId, float amount);
    void OnSoftCurrencyCollectionHandler() { Fly(ResourceIdOf(Reward::Soft), 0); }

private:
    Vec3 StartPosition() const { return (_startPosition ? *_startPosition : GetObject()).Position(); }
    void Fly(std::string resourceId, int amount);

    Inject<ResourcesCollectedSignal> _resourcesCollectedSignal{this};
    Inject<CurrencyCollectSignal> _currencyCollectSignal{this};
    InjectLazy<resources::IStationResourceStorage> _resourceStorage{this};
    Ref<SceneObject> _startPosition;
    bool _isScreenPoint;
};

// Plays an effect and announces each payout of the shuttle manager on its object, unless its module is still being
// built.
class UIEffectModuleIncomeTrigger : public View {
public:
    explicit UIEffectModuleIncomeTrigger(ParticleSystem& vfx);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnWithdrawIncome(double amount);

    Inject<WithdrawModuleIncomeSignal> _withdrawSignal{this};
    Ref<ParticleSystem> _vfx;
    Ref<mining::IShuttleIncomeSource> _shuttlesManager;
};

// Passes the two collect signals on to whatever its builder has connected.
class UIEffectsObservableVew : public View {
public:
    Event<ResourcesCollectedArgs> OnResourceCollectedEvent;
    Event<CurrencyCollectedArgs> CurrencyCollectionEffect;

private:
    void Start() override;

    InjectOptional<ResourcesCollectedSignal> _resourcesCollectedSignal{this};
    InjectOptional<CurrencyCollectSignal> _currencyCollectSignal{this};
};

}  // namespace orbika::ui
