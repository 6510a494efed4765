/*
 * Picks gem packs and single products out of the stored catalogue, which one boot command fills
 * together with the chests'. Both lookups return copies, so callers may keep them; until the
 * command has run, they find nothing.
 */
#include "shop/catalogue/iap_remote_configs_service.h"

#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"

namespace orbika::shop {

std::vector<IAPOffer> IAPRemoteConfigsService::GemOffers() const {
    std::vector<IAPOffer> offers;
    // A pack of gems plus keys has two payouts and is left out. Testing the size first also keeps
    // index 0 valid for a pack without payouts.
    for (const IAPOffer& offer : _gems.Catalogue)
        if (offer.Payouts.size() == 1 && offer.Payouts[0].SubType == "hard") offers.push_back(offer);
    return offers;
}

std::optional<IAPOffer> IAPRemoteConfigsService::GetProductConfig(const std::string& productId) const {
    for (const IAPOffer& offer : _gems.Catalogue)
        if (offer.ProductId == productId) return offer;
    return std::nullopt;
}

void IAPServiceInitializationCommand::Execute() {
    _logger->PrintLog("Begin IAP/Shop Service initialization");
    auto lootBoxes =
        _remoteConfig->GetCachedOrBuiltIn<LootBoxCatalogueConfig>("IapCatalogue", "DefaultConfig/IapCatalogue");
    auto gems =
        _remoteConfig->GetCachedOrBuiltIn<GemsConfig>("GemsCatalogueConfig", "DefaultConfig/GemsCatalogueConfig");
    _provider->SetLootBoxCatalogue(std::move(lootBoxes));
    _provider->SetGemsCatalogue(std::move(gems));
    _logger->PrintLog("End of the IAP/Shop Service initialization");
}

}  // namespace orbika::shop
