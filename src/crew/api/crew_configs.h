#pragma once

#include <array>
#include <map>
#include <optional>

#include "balance/api/unit_config.h"
#include "crew/api/parameter.h"
#include "crew/api/vocabulary.h"

// The crew's tuning, as remote configuration or the built-in files give it.
namespace orbika::crew {

// A member's base productivity in each job, in percent.
using ProductionBonusTable = std::map<ECrewMemberOccupation, float>;

// The template from which a crew member is made.
struct CrewMemberConfig {
    std::string id;
    // Terms
    std::string name;
    std::string bio;
    // Model recipes: the portrait and the figure.
    std::string iconAssetName;
    std::string modelAssetName;
    double price = 0;
    RarityType rarity = RarityType::Common;
    ECrewMemberOccupation Occupation = ECrewMemberOccupation::Astronaut;
    Parameter health, fun, comfort, hygiene, food, sleep;
    // No rule reads these three.
    float shuttleProductionBonus = 0;
    float miningProductionBonus = 0;
    float resourcesProductionBonus = 0;
    ProductionBonusTable productionBonuses;

    void Fields(Archive& a);
    // One of no id is no template: read over it, a published template of a new id has none under it.
    bool IsNone() const { return id.empty(); }

private:
    // Read over a published config, a health that a member is hired or revived at that is none keeps the one read
    // over; read over none (`readOver` none), as a template of a new id is, the template is left out.
    void KeepALivingHealth(Archive& a, const std::optional<Parameter>& readOver);
};

struct CrewMemberConfigurations {
    std::vector<CrewMemberConfig> Crew;

    void Fields(Archive& a);
};

// What the tables of levels and of ranks share.
struct ACrewParameterProgression {
    int maxValue = 0;
    float priceStartValue = 0;
    // An exponent for levels, a base for ranks.
    double priceStepValue = 0;

protected:
    // The price is `priceMethod`'s, from its start by its step, at `firstIndex` for the first rise.
    void Fields(Archive& a, balance::ValueCalcMethod priceMethod, int firstIndex);
};

struct LevelProgression : ACrewParameterProgression {
    float productivityPrimaryStartValue = 0;
    float productivityPrimaryStepValue = 0;
    float productivitySecondaryStartValue = 0;
    float productivitySecondaryStepValue = 0;
    float maxNeedsStartValue = 0;
    float maxNeedsStepValue = 0;
    // In percent.
    float consumingStartValue = 0;
    float consumingStepValue = 0;
    // Only the step is read: it is the number of levels that each rank opens.
    float rankRequiresStartValue = 0;
    float rankRequiresStepValue = 0;

    void Fields(Archive& a);

private:
    // Read over a published config, a pair of productivity that the game cannot pay, up to the higher of its top and
    // `topReadOver`, keeps the pair read over.
    void KeepPayingProductivity(Archive& a, const LevelProgression& readOver, int topReadOver);
    // So does a factor on the fall of needs that the game cannot play.
    void KeepAUsableConsuming(Archive& a, const LevelProgression& readOver, int topReadOver);
};

// Entry k of each list belongs to the rise from rank k + 1 to rank k + 2.
struct RankProgression : ACrewParameterProgression {
    std::vector<float> primaryProductivityBonuses;
    std::vector<float> secondaryProductivityBonuses;
    std::vector<int> cardsNeededForRankUp;

    void Fields(Archive& a);

private:
    // Read over a published config, a list of productivity that the game cannot pay, up to the higher of its top and
    // `topReadOver`, keeps the list read over.
    void KeepPayingProductivity(Archive& a, const RankProgression& readOver, int topReadOver);
    // A top past the ranks whose rises the list of cards counts comes down to the last of them.
    void HoldTheTopToTheCards(Archive& a, const std::vector<int>& cardsReadOver);
};

struct CrewMemberProgressionConfig {
    RarityType rarity = RarityType::Common;
    LevelProgression levelProgression;
    RankProgression rankProgression;

    void Fields(Archive& a);
};

struct CrewProgressionConfigurations {
    std::vector<CrewMemberProgressionConfig> CrewProgressionConfigs;

    void Fields(Archive& a);
};

// The lengths of the day's phases, in real seconds.
struct CrewCycleConfig {
    struct PhaseLength {
        ECrewMemberCyclePhase Cycle;
        float Duration;
    };

    float WorkPhaseDuration = 0;
    float SleepPhaseDuration = 0;
    float EatPhaseDuration = 0;
    float DecontaminationPhaseDuration = 0;
    float AfterHoursPhaseDuration = 0;
    // The second of the day at which sleep begins.
    float StartSleepPhase = 0;

    float DayDuration() const;
    // The phases in the order in which the day runs them, from sleep on.
    std::array<PhaseLength, 5> InTheirOrder() const;
    void Fields(Archive& a);
};

}  // namespace orbika::crew
