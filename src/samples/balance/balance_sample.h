#pragma once

#include "balance/api/unit_assets.h"
#include "balance/api/upgradable_view.h"
#include "engine/animation/animator.h"
#include "framework/boot/installer.h"
#include "framework/context_state/context_state.h"
#include "samples/balance/upgrade_window.h"

// The balance sample: objects whose skins follow the levels of sample units, and the window that buys those levels.
namespace orbika::samples {

class BalanceSampleState : public framework::IContextStateModel {
public:
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override {
        _isInitialized = true;
        OnInitialized.Invoke();
    }

private:
    bool _isInitialized = false;
};

class SampleUnitLoadingInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

class SampleStartInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Shows its unit's level on the object's skins, animated once the scene runs.
class SampleUpgradableMediator : public framework::ExtendedView {
public:
    explicit SampleUpgradableMediator(std::string configRef) : _configRef(std::move(configRef)) {}

    // The id of the unit that the config asset names.
    std::string UnitId() const;
    void Select();
    void Deselect();

protected:
    void ExtendedStart() override;

private:
    void OnLevelChange(balance::IUnitLevel& unit, int level);

    std::string _configRef;
    std::shared_ptr<balance::UnitModel> _unit;
    Ref<balance::UpgradableView> _view;
    Inject<balance::IGameUnitRegister> _unitRegister{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Opens its doors when the train arrives.
class TrainView : public Component {
public:
    explicit TrainView(std::vector<Ref<Animator>> doors) : _doors(std::move(doors)) {}
    void Open();

private:
    std::vector<Ref<Animator>> _doors;
};

class TrainMediator : public SampleUpgradableMediator {
public:
    TrainMediator(std::string configRef, Ref<TrainView> trainView)
        : SampleUpgradableMediator(std::move(configRef)), _trainView(trainView) {}

    void OnArrive();

private:
    Ref<TrainView> _trainView;
};

// Joins the window to the objects: choosing a unit highlights its object alone.
class SampleManager : public framework::ExtendedView {
public:
    SampleManager(Ref<SampleUnitUpgradeWindow> window, std::vector<Ref<SampleUpgradableMediator>> mediators)
        : _window(window), _mediators(std::move(mediators)) {}

    // Wipes every save and quits.
    void ResetProgress();

private:
    void ExtendedStart() override;
    void OnUnitSelected(std::string id);

    Ref<SampleUnitUpgradeWindow> _window;
    std::vector<Ref<SampleUpgradableMediator>> _mediators;
    std::map<std::string, Ref<SampleUpgradableMediator>> _mediatorById;
    Ref<SampleUpgradableMediator> _selectedMediator;
    Inject<balance::IGameUnitRegister> _unitRegister{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<persistence::ISaveService> _saveService{this};
};

void BuildBalanceSample(SceneObject& scene);

}  // namespace orbika::samples
