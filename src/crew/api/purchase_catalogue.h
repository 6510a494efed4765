#pragma once

#include "crew/api/vocabulary.h"
#include "engine/core/event.h"

namespace orbika::crew {

// A card of the hire catalogue.
struct CatalogueItem {
    // The very member that joins the station when the card is hired.
    const CrewMemberPtr CrewMember;
    // Also set once the member has joined some other way.
    bool IsPurchased = false;

    void Purchase() { IsPurchased = true; }
};

// Deals a new set of cards.
class ICatalogueProvider {
public:
    virtual ~ICatalogueProvider() = default;

    virtual CrewList CreateCatalogue() = 0;
};

// The crew on offer, and the countdown to the next offer. It takes no currency.
class IPurchaseCatalogueService {
public:
    virtual ~IPurchaseCatalogueService() = default;

    virtual void Initialize(std::shared_ptr<ICatalogueProvider> provider) = 0;

    std::vector<std::shared_ptr<CatalogueItem>> Items;
    // Deals new cards and restarts the countdown.
    virtual void UpdateCatalogue() = 0;
    // In hard currency.
    virtual double ForceRefreshCost() const = 0;
    // False once the station holds every member there is: no renewal could deal a card.
    virtual bool HasAnyoneToHire() const = 0;

    // In seconds; 0 or less while a renewal waits for the hire page to close.
    float TimeLeft = 0;
    virtual void StartTimer() = 0;
    Event<> OnTimeChanged;
};

}  // namespace orbika::crew
