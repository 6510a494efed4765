#pragma once

#include "engine/injection/command.h"
#include "engine/injection/inject.h"
#include "shop/api/shop_catalogue.h"

namespace orbika::framework {
class ILoggerService;
}
namespace orbika::persistence {
class IRemoteConfigService;
}

namespace orbika::shop {

// Holds the two catalogues for the whole game.
class IAPRemoteConfigsService : public Object, public IIAPConfigProvider {
public:
    const LootBoxCatalogueConfig& LootBoxCatalogue() const override { return _lootBoxes; }
    void SetLootBoxCatalogue(LootBoxCatalogueConfig catalogue) override { _lootBoxes = std::move(catalogue); }
    const GemsConfig& GemsCatalogue() const override { return _gems; }
    void SetGemsCatalogue(GemsConfig catalogue) override { _gems = std::move(catalogue); }

    std::vector<IAPOffer> GemOffers() const override;
    std::optional<IAPOffer> GetProductConfig(const std::string& productId) const override;

private:
    LootBoxCatalogueConfig _lootBoxes;
    GemsConfig _gems;
};

// The shop's first boot step: reads both catalogues, from the downloaded configs or else from the build.
class IAPServiceInitializationCommand : public Command {
    void Execute() override;

    Inject<framework::ILoggerService> _logger{this};
    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<IIAPConfigProvider> _provider{this};
};

}  // namespace orbika::shop
