#pragma once

#include "balance/api/unit_model.h"

namespace orbika::station {

// The index of which equipment gives which ability to which module, as the features that fill it see it.
class IModelAbilitiesRegister {
public:
    virtual ~IModelAbilitiesRegister() = default;

    // The owner is a module's id. Without one, or without a model, nothing is registered.
    virtual void Register(const std::shared_ptr<balance::UnitModel>& model, balance::EAbilityType type,
                          const std::string& ownerId) = 0;
    void Register(const std::vector<std::shared_ptr<balance::UnitModel>>& models, balance::EAbilityType type,
                  const std::string& ownerId) {
        for (const auto& model : models) Register(model, type, ownerId);
    }

    // Tells the readers that a model's value has changed.
    virtual void TickSubscribers(balance::IUnitModel& model) = 0;
};

// The first model that was registered under an id, and that id's abilities, each once.
struct AbilitiesOfProvider {
    std::shared_ptr<balance::UnitModel> Model;
    std::vector<balance::EAbilityType> Types;
};

// The same index, as its readers see it.
class IModelAbilitiesProvider {
public:
    virtual ~IModelAbilitiesProvider() = default;

    Event<balance::IUnitModel&> OnTickClients;

    // The index's own list, which later models join once it has its first.
    virtual const std::vector<std::shared_ptr<balance::UnitModel>>& GetAbilityProviders(
        const std::string& ownerId, balance::EAbilityType type) const = 0;
    // One entry for each registration; only `None` for a model that has had none.
    virtual std::vector<balance::EAbilityType> GetProvidersAbilities(const balance::IUnitModel& model) const = 0;
    virtual AbilitiesOfProvider GetProvidersAbilities(const std::string& modelId) const = 0;
};

}  // namespace orbika::station
