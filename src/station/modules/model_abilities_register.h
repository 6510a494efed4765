#pragma once

#include "station/api/model_abilities.h"

namespace orbika::station {

// Both sides of the abilities index. It lasts as long as the game scene, like the units in it.
class ModelAbilitiesRegister final : public Object, public IModelAbilitiesRegister, public IModelAbilitiesProvider {
public:
    using IModelAbilitiesRegister::Register;
    void Register(const std::shared_ptr<balance::UnitModel>& model, balance::EAbilityType type,
                  const std::string& ownerId) override;
    void TickSubscribers(balance::IUnitModel& model) override { OnTickClients.Invoke(model); }

    const std::vector<std::shared_ptr<balance::UnitModel>>& GetAbilityProviders(
        const std::string& ownerId, balance::EAbilityType type) const override;
    std::vector<balance::EAbilityType> GetProvidersAbilities(const balance::IUnitModel& model) const override;
    AbilitiesOfProvider GetProvidersAbilities(const std::string& modelId) const override;

private:
    std::map<std::pair<std::string, balance::EAbilityType>, std::vector<std::shared_ptr<balance::UnitModel>>>
        _byOwnerCache;
    std::map<std::string, AbilitiesOfProvider> _providerCache;
    // The models are kept alive by the lists of their owners.
    std::map<const balance::IUnitModel*, std::vector<balance::EAbilityType>> _providerAbilitiesCache;
};

}  // namespace orbika::station
