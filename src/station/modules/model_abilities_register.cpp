/*
 * Indexes units by the abilities they provide, in three maps that one registration fills together:
 * by model, by model id, and by owner with ability. Lookups only read and never add an entry.
 */
#include "station/modules/model_abilities_register.h"

#include <algorithm>

#include "station/api/module.h"

namespace orbika::station {
namespace {

template <class T>
void AppendOnce(std::vector<T>& items, const T& item) {
    if (std::ranges::find(items, item) == items.end()) items.push_back(item);
}

}  // namespace

void ModelAbilitiesRegister::Register(const UnitPtr& model, balance::EAbilityType type, const std::string& ownerId) {
    if (ownerId.empty() || !model) return;

    // Unlike the other two lists, this one keeps repeats. Its key is a bare pointer, valid because
    // the owner's list below stores the shared one.
    _providerAbilitiesCache[model.get()].push_back(type);
    AbilitiesOfProvider& provider = _providerCache[model->Id()];
    // The first model registered under an id stays.
    if (!provider.Model) provider.Model = model;
    AppendOnce(provider.Types, type);
    AppendOnce(_byOwnerCache[{ownerId, type}], model);
}

const std::vector<UnitPtr>& ModelAbilitiesRegister::GetAbilityProviders(const std::string& ownerId,
                                                                        balance::EAbilityType type) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<UnitPtr> kNone;
    const auto found = _byOwnerCache.find({ownerId, type});
    return found == _byOwnerCache.end() ? kNone : found->second;
}

std::vector<balance::EAbilityType> ModelAbilitiesRegister::GetProvidersAbilities(
    const balance::IUnitModel& model) const {
    const auto found = _providerAbilitiesCache.find(&model);
    // An unknown model yields one entry, `None`, not an empty list.
    return found == _providerAbilitiesCache.end() ? std::vector{balance::EAbilityType::None} : found->second;
}

AbilitiesOfProvider ModelAbilitiesRegister::GetProvidersAbilities(const std::string& modelId) const {
    const auto found = _providerCache.find(modelId);
    return found == _providerCache.end() ? AbilitiesOfProvider() : found->second;
}

}  // namespace orbika::station
