#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "balance/api/upgrade_cost.h"
#include "engine/core/event.h"
#include "engine/core/type_id.h"
#include "engine/injection/inject.h"
#include "framework/boot/installer.h"

namespace orbika {
class Archive;
}
namespace orbika::framework {
class ILoggerService;
}
namespace orbika::persistence {
class ISaveService;
}

// The samples' own wallet of station resources, beside the game's currency wallet.
namespace orbika::samples {

struct ResourceChangedEventArgs {
    std::string ResourceId;
    double Amount = 0;
};

// What is saved of a resource, under its id.
struct SampleResourceRecord {
    double Amount = 0;

    void Fields(Archive& a);
};

// One resource of the samples: an amount without bounds, which announces every change. It is also an upgrade
// currency, so that unit prices can name it.
class AResource : public Object, public balance::IUpgradeCurrency {
public:
    double Amount() const override { return _amount; }
    // Stores the amount, unchecked, and announces it, also when it has not changed.
    void SetAmount(double amount) override;
    // Stores the amount and announces nothing, so nothing is saved.
    void ForceSetAmount(double amount) override { _amount = amount; }

    Event<AResource&, const ResourceChangedEventArgs&> OnResourceChangeHandler;

protected:
    AResource() = default;
    explicit AResource(double amount) : _amount(amount) {}

private:
    double _amount = 0;
};

// Holds one resource of each concrete class, and saves a resource under its id whenever its amount changes.
class SampleResourceBalance : public Object {
public:
    // Refuses, with a message, nothing, the same object twice and a second resource of a class.
    bool Register(const std::shared_ptr<AResource>& resource);

    // The resource registered for exactly T, or null: a base class finds nothing.
    template <class T>
    std::shared_ptr<T> GetResource() const {
        static_assert(std::is_base_of_v<AResource, T>, "ask for a resource class");
        const auto found = _resourcesByType.find(typeid(T));
        return found == _resourcesByType.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    const std::vector<std::shared_ptr<AResource>>& Resources() const { return _resourceRegister; }

private:
    void AmountSaveHandler(AResource& resource, const ResourceChangedEventArgs& args);

    std::vector<std::shared_ptr<AResource>> _resourceRegister;
    std::map<std::type_index, std::shared_ptr<AResource>> _resourcesByType;
    Inject<persistence::ISaveService> _saveService{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Binds the wallet for every context.
class SampleResourceBalanceInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Makes the wallet's T an upgrade currency under its id: prices may name it, and purchases charge it.
template <class T>
class AssignUpgradeResourceCommand : public Command {
    void Execute() override {
        if (auto resource = _balance->GetResource<T>()) _upgradeBalance->Register<T>(resource);
    }

    Inject<SampleResourceBalance> _balance{this};
    Inject<balance::IUpgradeCurrencyBalance> _upgradeBalance{this};
};

}  // namespace orbika::samples
