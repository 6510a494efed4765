#pragma once

#include "crew/api/purchase_catalogue.h"
#include "engine/data/random.h"
#include "engine/injection/inject.h"

// How the cards of the hire catalogue are dealt.
namespace orbika::crew {

class CrewStation;
class ICrewFactory;
struct CrewSystemInitialConfig;

class IOddsProvider {
public:
    virtual ~IOddsProvider() = default;

    // From 0 to 1.
    virtual float GetOddsValue() = 0;
};

class RandomValueProvider : public IOddsProvider {
public:
    float GetOddsValue() override { return _random.Value(); }

private:
    RandomGenerator _random;
};

class ITutorialStatusProvider {
public:
    virtual ~ITutorialStatusProvider() = default;

    virtual bool HasFinishedTutorial() const = 0;
};

// Reads the mark that the crew-management tutorial leaves in the preferences.
class TutorialStatusProvider : public ITutorialStatusProvider {
public:
    static constexpr const char* kFinishedKey = "FinishTutorialCrewManagementAction";

    bool HasFinishedTutorial() const override;
};

class ICardsCreator {
public:
    virtual ~ICardsCreator() = default;

    // Fewer when the candidates run out.
    virtual CrewList GetCards(int count) = 0;
};

// Draws each card's rarity by the configured odds, and then a member who is neither on the station nor dealt already.
class CardsCreatorByOddsUnique : public Object, public ICardsCreator {
public:
    explicit CardsCreatorByOddsUnique(std::shared_ptr<IOddsProvider> odds) : _odds(std::move(odds)) {}

    // Throws for a negative count, and for odds that make no sense.
    CrewList GetCards(int count) override;

private:
    void CheckOdds() const;
    RarityType DrawRarity();
    CrewMemberPtr CreateMember(RarityType drawn, const std::vector<std::string>& takenIds);

    Inject<ICrewFactory> _factory{this};
    Inject<CrewStation> _station{this};
    Inject<CrewSystemInitialConfig> _config{this};
    std::shared_ptr<IOddsProvider> _odds;
    RandomGenerator _random;
};

// Deals the tutorial's fixed set until that tutorial is done, and by chance from then on.
class CatalogueProvider : public Object, public ICatalogueProvider {
public:
    CatalogueProvider(std::shared_ptr<ITutorialStatusProvider> tutorialStatus,
                      std::shared_ptr<ICardsCreator> cardsCreator)
        : _tutorialStatus(std::move(tutorialStatus)), _cardsCreator(std::move(cardsCreator)) {}

    CrewList CreateCatalogue() override;

private:
    Inject<ICrewFactory> _factory{this};
    Inject<CrewSystemInitialConfig> _config{this};
    std::shared_ptr<ITutorialStatusProvider> _tutorialStatus;
    std::shared_ptr<ICardsCreator> _cardsCreator;
    RandomGenerator _random;
};

}  // namespace orbika::crew
