#pragma once

#include "balance/api/currencies.h"
#include "balance/api/income_node.h"
#include "balance/api/income_service.h"
#include "balance/api/upgradable_view.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "samples/balance/resource_wallet.h"

// A sample station module of the income engine: a power generator whose converters turn ore into power, oxygen and
// soft currency.
namespace orbika::samples {

// A fixed set of income nodes: write-offs that take its inputs, and income nodes that pay its outputs.
class IConverter {
public:
    virtual ~IConverter() = default;

    virtual const std::vector<std::shared_ptr<balance::IIncomeNode>>& OperationNodes() const = 0;
    virtual void OnUpgrade() = 0;
};

class AConverter : public Object, public IConverter {
public:
    const std::vector<std::shared_ptr<balance::IIncomeNode>>& OperationNodes() const override { return _nodes; }
    // Converters keep their rates across levels.
    void OnUpgrade() override {}

protected:
    std::vector<std::shared_ptr<balance::IIncomeNode>> _nodes;
};

// A converter of one input: its outputs produce while the input's last charge was paid, and stop while it falls
// short.
class PairedConverter : public AConverter {
protected:
    // Follows the first write-off node among the nodes.
    void Pair();

private:
    void OnInputStateChanged(balance::IIncomeNode& sender, const balance::IncomeNodeChangeEventArgs& args);
};

class Ore2PowerOxygenConverter : public PairedConverter {
public:
    explicit Ore2PowerOxygenConverter(framework::ILoggerService& logger);
};
class Ore2PowerConverter : public PairedConverter {
public:
    explicit Ore2PowerConverter(framework::ILoggerService& logger);
};
class Ore2SoftCurrencyConverter : public PairedConverter {
public:
    explicit Ore2SoftCurrencyConverter(framework::ILoggerService& logger);
};
// Two inputs: their nodes are built, but nothing pairs them.
class OreOxygen2PowerSoftCurrencyConverter : public AConverter {
public:
    explicit OreOxygen2PowerSoftCurrencyConverter(framework::ILoggerService& logger);
};
class OreOxygen2SoftCurrencyConverter : public AConverter {
public:
    explicit OreOxygen2SoftCurrencyConverter(framework::ILoggerService& logger);
};

// The samples' module: its production units, and an upgrade that leaves them as they are.
class IModule {
public:
    virtual ~IModule() = default;

    virtual const std::vector<std::shared_ptr<IConverter>>& ProductionUnits() const = 0;
    virtual void SetProductionUnits(std::vector<std::shared_ptr<IConverter>> units) = 0;
    virtual void Upgrade(const std::vector<std::shared_ptr<IConverter>>& units) = 0;
};

class AbstractStationModule : public View, public IModule {
public:
    const std::vector<std::shared_ptr<IConverter>>& ProductionUnits() const override { return _productionUnits; }
    void SetProductionUnits(std::vector<std::shared_ptr<IConverter>> units) override {
        _productionUnits = std::move(units);
    }
    void Upgrade(const std::vector<std::shared_ptr<IConverter>>&) override {}

protected:
    std::vector<std::shared_ptr<IConverter>> _productionUnits;
};

// Waits for the income service, then registers its three converters' nodes. Its object carries level skins.
class PowerGeneratorModule : public AbstractStationModule {
public:
    explicit PowerGeneratorModule(Ref<balance::UpgradableView> upgradableView = nullptr)
        : _upgradableView(upgradableView) {}

    void OnInitialized();

private:
    void Start() override;
    Routine WaitForIncome();
    void OnUpgrade(int skinNumber);

    Ref<balance::UpgradableView> _upgradableView;
    Inject<balance::IIncomeService> _incomeService{this};
    Inject<framework::ILoggerService> _logger{this};
};

}  // namespace orbika::samples
