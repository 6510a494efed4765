/*
 * Keeps the samples' resources and saves them as they change. Registering a resource subscribes
 * the wallet to it; from then on SetAmount announces the change, and the handler writes a record
 * under the resource's id.
 */
#include "samples/balance/resource_wallet.h"

#include <fmt/format.h>

#include "engine/records/archive.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"

namespace orbika::samples {
namespace {

constexpr const char* kWallet = "SampleResourceBalance";

// The reference's dynamic type is taken, so messages name the concrete class and not AResource.
std::string ClassName(const AResource& resource) { return std::string(NameOf(typeid(resource))); }

}  // namespace

void AResource::SetAmount(double amount) {
    // Stored before either event, so listeners that ask the resource already get the new amount.
    _amount = amount;
    OnChange.Invoke(*this, amount);
    OnResourceChangeHandler.Invoke(*this, {Id(), _amount});
}

// The key is part of the saved data: renaming it would break the reading of existing saves.
void SampleResourceRecord::Fields(Archive& a) { a.Required("_amount", Amount); }

bool SampleResourceBalance::Register(const std::shared_ptr<AResource>& resource) {
    if (!resource) {
        _logger->PrintLog(fmt::format("{}.Register: resource cannot be null!", kWallet), LogType::Error);
        return false;
    }
    // Compares pointers, not ids, so it catches the same object only. The class check below would
    // refuse it too, but with a less exact message.
    if (std::ranges::find(_resourceRegister, resource) != _resourceRegister.end()) {
        _logger->PrintLog(fmt::format("{}.Register: resource with id \"{}\" is already registered ({})!", kWallet,
                                      resource->Id(), ClassName(*resource)),
                          LogType::Error);
        return false;
    }
    // Keyed by the concrete class, which is what lets GetResource cast to T without a further
    // check.
    const std::type_index type = typeid(*resource);
    if (_resourcesByType.contains(type)) {
        _logger->PrintLog(fmt::format("{}.Register: a resource of type {} is registered already; \"{}\" is refused!",
                                      kWallet, ClassName(*resource), resource->Id()),
                          LogType::Error);
        return false;
    }

    _resourceRegister.push_back(resource);
    _resourcesByType[type] = resource;
    // Saving starts with the first change after this; the amount the resource brings along is not
    // written.
    resource->OnResourceChangeHandler.Add(this, &SampleResourceBalance::AmountSaveHandler);
    _logger->PrintLog(
        fmt::format("{}.Register: resource processed (key \"{}\", type {}).\n-registered: True\n-used for "
                    "upgrades: True",
                    kWallet, resource->Id(), ClassName(*resource)));
    return true;
}

void SampleResourceBalance::AmountSaveHandler(AResource& resource, const ResourceChangedEventArgs& args) {
    _saveService->Save(SampleResourceRecord{resource.Amount()}, args.ResourceId);
    _logger->PrintLog(fmt::format("{}.AmountSaveHandler: currency saved {}.", kWallet, ClassName(resource)));
}

void SampleResourceBalanceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<SampleResourceBalance>(Scope::Shared);
}

}  // namespace orbika::samples
