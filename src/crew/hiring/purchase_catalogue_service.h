#pragma once

#include "crew/api/purchase_catalogue.h"
#include "engine/injection/inject.h"
#include "engine/routines/routine.h"

namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::persistence {
class ISaveService;
}

namespace orbika::crew {

class CrewService;
class CrewStation;
class ICrewFactory;
struct CrewSystemInitialConfig;

class ICatalogueSaveService {
public:
    virtual ~ICatalogueSaveService() = default;

    virtual void Save() = 0;
    // False when there is no record.
    virtual bool TryLoad() = 0;
};

// Holds the cards and counts down, a second at a time and only while the game runs. A new deal and a hire are
// written at once; the countdown alone is written with the passive progress.
class PurchaseCatalogueService : public Object, public IPurchaseCatalogueService {
public:
    void Initialize(std::shared_ptr<ICatalogueProvider> provider) override;
    void UpdateCatalogue() override;
    double ForceRefreshCost() const override;
    bool HasAnyoneToHire() const override;
    void StartTimer() override;

private:
    Routine CountDown();
    void MarkOwnedAsPurchased();
    void SaveCards();

    Inject<CrewSystemInitialConfig> _config{this};
    Inject<CrewStation> _station{this};
    Inject<CrewService> _crewService{this};
    Inject<ICrewFactory> _factory{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<ICatalogueSaveService> _saves{this};
    Inject<persistence::ISaveService> _saveService{this};
    std::shared_ptr<ICatalogueProvider> _provider;
    RoutineHandle _timer;
};

// Keeps the cards and the countdown from run to run.
class CatalogueSaveService : public Object, public ICatalogueSaveService {
public:
    static constexpr const char* kSaveKey = "Crew Catalogue Save";

    void Save() override;
    bool TryLoad() override;
    // The ids of the saved cards, as the save holds them, each with whether it was hired.
    static std::vector<std::pair<std::string, bool>> SavedCards(persistence::ISaveService& saves);

private:
    // A card of the deal read whose template no config has, at its place in the deal as the save holds it.
    struct KeptCard {
        size_t Place = 0;
        std::string Id;
        bool IsPurchased = false;
    };
    // Written with the deal read at their places, as they were read, while that deal stands, so that a config that
    // has their templates again offers them again; a new deal ends them.
    std::vector<KeptCard> _kept;
    std::vector<std::shared_ptr<CatalogueItem>> _dealRead;

    Inject<persistence::ISaveService> _saveService{this};
    Inject<IPurchaseCatalogueService> _catalogue{this};
    Inject<ICrewFactory> _factory{this};
    Inject<CrewStation> _station{this};
    Inject<CrewSystemInitialConfig> _config{this};
};

}  // namespace orbika::crew
