#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "balance/api/currencies.h"
#include "crew/api/crew_configs.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_records.h"
#include "crew/growth/crew_progression_manager.h"
#include "engine/records/archive.h"
#include "engine/records/named_content.h"
#include "engine/records/ordered.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/time_provider.h"

namespace orbika::crew {
namespace {

// Whether the list names crew members, each one of the game's own.
bool NamesTheGamesOwnCrew(const std::vector<std::string>& ids) {
    if (ids.empty()) return false;
    const std::vector<CrewMemberConfig> crew =
        persistence::ReadBuiltInConfig<CrewMemberConfigurations>("Config/CrewMemberConfiguration").Crew;
    return std::ranges::all_of(
        ids, [&](const std::string& id) { return std::ranges::find(crew, id, &CrewMemberConfig::id) != crew.end(); });
}

}  // namespace

void CrewMemberConfig::Fields(Archive& a) {
    // Read over a published config, a template of a new id is read over none.
    const bool overNone = IsNone();
    a("id", id);
    // The member's name, portrait and figure, and its bio below, as the game shows them: one that names what the game
    // does not have keeps the one read over, where a published config's showed the term, or no figure, and failed the
    // boot as a fault of the game's own content.
    a("name", name, ATerm());
    a("iconAssetName", iconAssetName, APicture());
    a("modelAssetName", modelAssetName, AModel());
    a("price", price, Within(0.0, balance::kMostAmount));
    a("rarity", rarity);
    a("Occupation", Occupation);
    a("bio", bio, ATerm());
    const Parameter healthReadOver = health;
    a("health", health);
    if (a.IsReadingOver()) KeepALivingHealth(a, overNone ? std::nullopt : std::optional(healthReadOver));
    a("fun", fun);
    a("comfort", comfort);
    a("hygiene", hygiene);
    a("food", food);
    a("sleep", sleep);
    a("shuttleProductionBonus", shuttleProductionBonus);
    a("miningProductionBonus", miningProductionBonus);
    a("resourcesProductionBonus", resourcesProductionBonus);
    // A member's base productivity in each job adds to what its module gives: one below nothing would take from it.
    a("productionBonuses", productionBonuses, AtLeast(0.f));
}

// A member is hired at its health's `CurrentValue` and revived to its `InitialValue`: at none or below, it was hired
// dead, its price paid, or stayed dead after a revival that was paid for. Either keeps the one read over, with a
// warning, as a number outside its range does. A template read over none, as one of a new id, has none to keep: one
// whose health gives none, or lacks it, is left out with a warning, as a record that a number damages is there, where
// it was taken and every hire of it arrived dead.
void CrewMemberConfig::KeepALivingHealth(Archive& a, const std::optional<Parameter>& readOver) {
    const Json* published = a.Source().Find("health");
    if (published && !published->IsObject()) return;
    const auto keep = [&](const char* name, const char* dead, float read, std::optional<float> kept,
                          const auto& restore) {
        if (read > 0) return;
        const Json* value = published ? published->Find(name) : nullptr;
        if (!kept) {
            if (value) records::Damage(*value, fmt::format("{} {}", records::Shown(*value), dead));
            records::DamageMissing(published ? *published : a.Source(), published ? name : "health", Json(read), dead);
        }
        if (!value) return;
        records::WarnKept(*value, true, "0", ToString(std::numeric_limits<float>::max()), ToString(*kept));
        restore(*kept);
    };
    const auto of = [&readOver](float (Parameter::*value)() const) {
        return readOver ? std::optional(((*readOver).*value)()) : std::nullopt;
    };
    keep("CurrentValue", "hires a member dead", health.CurrentValue(), of(&Parameter::CurrentValue),
         [this](float kept) { health.SetCurrentValue(kept); });
    keep("InitialValue", "revives a member dead", health.InitialValue(), of(&Parameter::InitialValue),
         [this](float kept) { health.SetInitialValue(kept); });
}

// Read over the game's own templates, as a published config is, each template is laid over the built-in one of its id,
// wherever either list has it, and a built-in one that the list leaves out stays, so that no member loses its template
// to a config that lacks it, nor takes what another template lacks. One of an id that the game's own lack, or past
// their end, has none under it, and is left out where it names what the game does not have.
void CrewMemberConfigurations::Fields(Archive& a) {
    const Json* listed = a.IsReading() && !Crew.empty() ? a.Source().Find("Crew") : nullptr;
    if (!listed || !listed->IsArray()) return a("Crew", Crew);

    std::vector<CrewMemberConfig> builtIn = std::move(Crew);
    Crew.clear();
    for (const Json& entry : listed->Items()) {
        const Json* id = entry.IsObject() ? entry.Find("id") : nullptr;
        if (!id || id->IsNull()) {
            // One that names no template is read over the built-in one at its place, as any list's entry is.
            const size_t place = Crew.size();
            Crew.push_back(place < builtIn.size() ? builtIn[place] : CrewMemberConfig());
            continue;
        }
        const auto same = std::ranges::find(builtIn, id->AsText(), &CrewMemberConfig::id);
        Crew.push_back(same == builtIn.end() ? CrewMemberConfig() : *same);
    }
    a("Crew", Crew);
    for (CrewMemberConfig& own : builtIn) {
        if (std::ranges::find(Crew, own.id, &CrewMemberConfig::id) == Crew.end()) Crew.push_back(std::move(own));
    }
}

void ACrewParameterProgression::Fields(Archive& a, balance::ValueCalcMethod priceMethod, int firstIndex) {
    const float start = priceStartValue;
    const double step = priceStepValue;
    // A top below 1 paid every member as at the first level or rank, whatever it stood at; a unit's is bounded so.
    a("maxValue", maxValue, Within(1, balance::kMostLevel));
    a("priceStartValue", priceStartValue, AtLeast(0.f));
    a("priceStepValue", priceStepValue);
    if (!a.IsReadingOver() || maxValue < 2) return;
    // The price of each rise but the last's, which has none. One that no wallet pays could not be bought: a rank's
    // step below nothing priced every other rise below nothing, and the rise paid the player.
    const int last = firstIndex + maxValue - 2;
    const balance::PriceFormula read{priceMethod, priceStartValue, priceStepValue, firstIndex, last};
    const std::optional<int> index =
        balance::IndexWhereTheOneReadOverIsKept(read, {priceMethod, start, step, firstIndex, last});
    if (!index) return;
    const Json* place = a.Source().Find("priceStepValue");
    if (!place) place = &a.Source();
    place->Warn(fmt::format(
        "{} from {} prices rise {} at {}, which no wallet pays; the price read over, from {} by {}, is kept",
        ToString(priceStepValue), ToString(priceStartValue), *index - firstIndex + 1, ToString(read.At(*index)),
        ToString(start), ToString(step)));
    priceStartValue = start;
    priceStepValue = step;
}

namespace {

// What a level or a rank adds to a member's productivity is a pay, judged as a module's is
// (`balance::FirstLevelWhereAPayIsUnusable`): one below nothing at a level or a rank took from the module's income,
// and one worth nothing where the table read over adds something, or less than at the level or rank before where that
// one gives no less, sold a level or a rank that gave nothing or took. It keeps the table read over, with a warning
// that names the config and the table.
// `values` gives a table's at each of `asked`, the levels or the ranks at which the formula tells its least, its most
// and its steps. Returns whether the one read is kept.
bool KeepsTheOneReadOver(Archive& a, std::string_view members, std::string_view what, std::string_view read,
                         std::string_view kept, const balance::ValueAtLevel& values,
                         const balance::ValueAtLevel& readOver, const std::vector<int>& asked) {
    const std::optional<balance::UnusablePay> unusable =
        balance::FirstLevelWhereAPayIsUnusable(values, readOver, asked);
    if (!unusable) return false;
    // The productivity is a float's.
    const auto asFloat = [](double value) { return ToString(static_cast<float>(value)); };
    using enum balance::UnusablePay::Why;
    std::string given;
    if (unusable->Problem == Takes) {
        given = fmt::format(
            "{} at {} {} and {} at {} {}: the {} bought takes from what the member gives, where the one "
            "read over does not",
            asFloat(values(unusable->Before)), what, unusable->Before, asFloat(values(unusable->Level)), what,
            unusable->Level, what);
    } else if (unusable->Problem == GivesNothing) {
        given =
            fmt::format("0 at {} {}: the {} adds nothing to the member's productivity, where the one read over adds {}",
                        what, unusable->Level, what, asFloat(readOver(unusable->Level)));
    } else {
        const double value = values(unusable->Level);
        given = fmt::format("{} at {} {}, which the game cannot use{}", asFloat(value), what, unusable->Level,
                            value < 0 ? ": the member would take from its module's income" : "");
    }
    const Json* place = a.Source().Find(members);
    (place ? *place : a.Source()).Warn(fmt::format("{} give {}; {}, read over, are kept", read, given, kept));
    return true;
}

// The levels at which a level's productivity tells its least, its most and its steps: it is a square of the rises,
// which runs one way or turns once, and whose steps grow or shrink evenly, so that its first levels and its last tell.
std::vector<int> LevelsThatTell(int top) {
    std::vector<int> levels;
    for (const int level : {1, 2, 3, top - 1, top}) {
        if (level >= 1 && level <= top) levels.push_back(level);
    }
    return levels;
}

}  // namespace

// The factor on the fall of a member's needs and on its breath is a use, judged as a module's is
// (`balance::FirstLevelWhereAUseIsUnusable`): below nothing at a level, each phase raised the member's needs and its
// use of oxygen fell below nothing. It runs one way along the levels, so that the first and the last tell.
void LevelProgression::KeepAUsableConsuming(Archive& a, const LevelProgression& readOver, int topReadOver) {
    const auto multiplierOf = [topReadOver](const LevelProgression& table) -> balance::ValueAtLevel {
        return [table, topReadOver](int level) {
            return LevelProgressionBehaviour::GetConsumingMultiplier(table, level, topReadOver);
        };
    };
    const std::optional<int> level = balance::FirstLevelWhereAUseIsUnusable(
        multiplierOf(*this), multiplierOf(readOver), LevelsThatTell(std::max(maxValue, topReadOver)));
    if (!level) return;
    const Json* place = a.Source().Find("consumingStepValue");
    (place ? *place : a.Source())
        .Warn(
            fmt::format("consumingStartValue {} and consumingStepValue {} give a factor of {} on the fall of needs at "
                        "level {}, which the game cannot use; {} and {}, read over, are kept",
                        ToString(consumingStartValue), ToString(consumingStepValue),
                        ToString(LevelProgressionBehaviour::GetConsumingMultiplier(*this, *level, topReadOver)), *level,
                        ToString(readOver.consumingStartValue), ToString(readOver.consumingStepValue)));
    consumingStartValue = readOver.consumingStartValue;
    consumingStepValue = readOver.consumingStepValue;
}

void LevelProgression::KeepPayingProductivity(Archive& a, const LevelProgression& readOver, int topReadOver) {
    const std::vector<int> levels = LevelsThatTell(std::max(maxValue, topReadOver));
    const auto bonusOf = [topReadOver](const LevelProgression& table, bool primary) -> balance::ValueAtLevel {
        return [table, primary, topReadOver](int level) {
            const ProductivityBonuses bonuses =
                LevelProgressionBehaviour::GetProductivityBonuses(table, level, topReadOver);
            return static_cast<double>(primary ? bonuses.primaryBonus : bonuses.secondaryBonus);
        };
    };
    struct Pair {
        const char* Start;
        const char* Step;
        float LevelProgression::*StartValue;
        float LevelProgression::*StepValue;
        bool Primary;
    };
    for (const Pair& pair :
         {Pair{"productivityPrimaryStartValue", "productivityPrimaryStepValue",
               &LevelProgression::productivityPrimaryStartValue, &LevelProgression::productivityPrimaryStepValue, true},
          Pair{"productivitySecondaryStartValue", "productivitySecondaryStepValue",
               &LevelProgression::productivitySecondaryStartValue, &LevelProgression::productivitySecondaryStepValue,
               false}}) {
        const std::string read = fmt::format("{} {} and {} {}", pair.Start, ToString(this->*pair.StartValue), pair.Step,
                                             ToString(this->*pair.StepValue));
        const std::string kept =
            fmt::format("{} and {}", ToString(readOver.*pair.StartValue), ToString(readOver.*pair.StepValue));
        const char* place = a.Source().Find(pair.Step) ? pair.Step : pair.Start;
        if (KeepsTheOneReadOver(a, place, "level", read, kept, bonusOf(*this, pair.Primary),
                                bonusOf(readOver, pair.Primary), levels)) {
            this->*pair.StartValue = readOver.*pair.StartValue;
            this->*pair.StepValue = readOver.*pair.StepValue;
        }
    }
}

void LevelProgression::Fields(Archive& a) {
    // What a level brings is judged as far as the higher of the two tops: a member may stand at the one read over while
    // a published top is lower, and works there.
    const int topReadOver = maxValue;
    // The price of a level's rise is its start times e to the power of its step times the rises before it.
    ACrewParameterProgression::Fields(a, balance::ValueCalcMethod::Exp, 1);
    const LevelProgression readOver = *this;
    a("productivityPrimaryStartValue", productivityPrimaryStartValue);
    a("productivityPrimaryStepValue", productivityPrimaryStepValue);
    a("productivitySecondaryStartValue", productivitySecondaryStartValue);
    a("productivitySecondaryStepValue", productivitySecondaryStepValue);
    if (a.IsReadingOver()) KeepPayingProductivity(a, readOver, topReadOver);
    // A maximum of the needs of none or below, at a level or at a later one, would empty the member's needs.
    a("maxNeedsStartValue", maxNeedsStartValue, Above(0.f));
    a("maxNeedsStepValue", maxNeedsStepValue, AtLeast(0.f));
    a("consumingStartValue", consumingStartValue);
    a("consumingStepValue", consumingStepValue);
    if (a.IsReadingOver()) KeepAUsableConsuming(a, readOver, topReadOver);
    a("rankRequiresStartValue", rankRequiresStartValue);
    // The levels that each rank allows: by none or fewer, a member could never rise a level.
    a("rankRequiresStepValue", rankRequiresStepValue, Above(0.f));
}

namespace {

// What a list of the cards that each rise of rank takes lacks, where the game cannot use it.
constexpr std::string_view kUncountedCards = "holds a count below nothing, or none for a rise to the top";

// A count below nothing gave the member a card with its rise.
bool CountsNoneBelow(const std::vector<int>& cards) {
    return std::ranges::all_of(cards, [](int count) { return count >= 0; });
}

}  // namespace

void RankProgression::Fields(Archive& a) {
    // As a level's, what a rank brings is judged as far as the higher of the two tops.
    const int topReadOver = maxValue;
    // The price of a rank's rise is its start times its step to the power of the rises before it.
    ACrewParameterProgression::Fields(a, balance::ValueCalcMethod::Mul, 0);
    const RankProgression readOver = *this;
    a("primaryProductivityBonuses", primaryProductivityBonuses);
    a("secondaryProductivityBonuses", secondaryProductivityBonuses);
    if (a.IsReadingOver()) KeepPayingProductivity(a, readOver, topReadOver);
    // The cards that each rise takes, from rank 1 on: a count below nothing gave the member a card with its rise, and
    // a list without a count for each rise to the top, as a list of none, offered the rises past its end for coins
    // where no tap took them.
    const std::vector<int> cardsReadOver = cardsNeededForRankUp;
    const auto countsEachRise = [this](const std::vector<int>& cards) {
        return std::ssize(cards) >= maxValue - 1 && CountsNoneBelow(cards);
    };
    a("cardsNeededForRankUp", cardsNeededForRankUp, Usable{kUncountedCards, countsEachRise});
    if (a.IsReadingOver()) HoldTheTopToTheCards(a, cardsReadOver);
}

// Under a top raised past the list read over, that list counts too few rises to be kept, so the list read is taken as
// it is: one that holds a count below nothing, or that counts fewer rises than the list read over and than the top
// asks, as a list of none, under which no member rose a rank, keeps the list read over all the same. The list kept may
// then count
// fewer rises than the top asks, as the game's own list does under a top above the game's own: the rank at its end was
// offered a rise for coins whose cards nothing counted, and no tap took it. The ranks that the list counts are those
// that may be reached, and the rank at its end is the top, as a lower published top is: a member who stands past it
// keeps its rank.
void RankProgression::HoldTheTopToTheCards(Archive& a, const std::vector<int>& cardsReadOver) {
    const int64_t read = std::ssize(cardsNeededForRankUp);
    const bool countsTooFew = read < maxValue - 1 && read < std::ssize(cardsReadOver);
    if ((!CountsNoneBelow(cardsNeededForRankUp) || countsTooFew) && CountsNoneBelow(cardsReadOver)) {
        const Json* list = a.Source().Find("cardsNeededForRankUp");
        records::WarnUnusableList(list ? *list : a.Source(), kUncountedCards, cardsReadOver.size());
        cardsNeededForRankUp = cardsReadOver;
    }
    const int64_t counted = std::ssize(cardsNeededForRankUp) + 1;
    if (counted >= maxValue) return;
    const Json* place = a.Source().Find("maxValue");
    (place ? *place : a.Source())
        .Warn(
            fmt::format("maxValue {} is past the ranks that cardsNeededForRankUp counts the cards of, which end at {}; "
                        "{} is kept",
                        maxValue, counted, counted));
    maxValue = static_cast<int>(counted);
}

void RankProgression::KeepPayingProductivity(Archive& a, const RankProgression& readOver, int topReadOver) {
    for (std::vector<float> RankProgression::*bonuses :
         {&RankProgression::primaryProductivityBonuses, &RankProgression::secondaryProductivityBonuses}) {
        const bool primary = bonuses == &RankProgression::primaryProductivityBonuses;
        const auto bonusOf = [primary, topReadOver](const RankProgression& table) -> balance::ValueAtLevel {
            return [table, primary, topReadOver](int rank) {
                const ProductivityBonuses both =
                    RankProgressionBehaviour::GetProductivityBonuses(table, rank, topReadOver);
                return static_cast<double>(primary ? both.primaryBonus : both.secondaryBonus);
            };
        };
        // Each rank that either list reaches, which the longer bounds: past its end a list gives its sum at every
        // rank, so an empty one gives nothing from rank 2 on, as a list of noughts does, where the one read over adds.
        std::vector<int> ranks;
        const int most = std::min<int64_t>(std::max(maxValue, topReadOver),
                                           std::max(std::ssize(this->*bonuses), std::ssize(readOver.*bonuses)) + 1);
        for (int rank = 1; rank <= most; ++rank) ranks.push_back(rank);
        const char* name = primary ? "primaryProductivityBonuses" : "secondaryProductivityBonuses";
        const auto shown = [](const std::vector<float>& list) {
            std::string text;
            for (const float value : list) text += (text.empty() ? "" : ", ") + ToString(value);
            return "[" + text + "]";
        };
        if (KeepsTheOneReadOver(a, name, "rank", fmt::format("{} {}", name, shown(this->*bonuses)),
                                shown(readOver.*bonuses), bonusOf(*this), bonusOf(readOver), ranks))
            this->*bonuses = readOver.*bonuses;
    }
}

void CrewMemberProgressionConfig::Fields(Archive& a) {
    a("rarity", rarity);
    a("levelProgression", levelProgression);
    a("rankProgression", rankProgression);
}

void CrewProgressionConfigurations::Fields(Archive& a) { a("CrewProgressionConfigs", CrewProgressionConfigs); }

float CrewCycleConfig::DayDuration() const {
    return WorkPhaseDuration + SleepPhaseDuration + EatPhaseDuration + DecontaminationPhaseDuration +
           AfterHoursPhaseDuration;
}

std::array<CrewCycleConfig::PhaseLength, 5> CrewCycleConfig::InTheirOrder() const {
    using enum ECrewMemberCyclePhase;
    return {{{Sleep, SleepPhaseDuration},
             {Eat, EatPhaseDuration},
             {Work, WorkPhaseDuration},
             {Decontamination, DecontaminationPhaseDuration},
             {AfterHours, AfterHoursPhaseDuration}}};
}

void CrewCycleConfig::Fields(Archive& a) {
    // A day whose work takes no time is one in which the crew never work. Any other phase may take none, as
    // decontamination does on a station without a hygiene module. A phase past the calendar's end never ends: the
    // crew stayed in it for good.
    constexpr float kLongest = persistence::kLongestWait<float>;
    a("WorkPhaseDuration", WorkPhaseDuration, Above(0.f, kLongest));
    a("SleepPhaseDuration", SleepPhaseDuration, Within(0.f, kLongest));
    a("EatPhaseDuration", EatPhaseDuration, Within(0.f, kLongest));
    a("DecontaminationPhaseDuration", DecontaminationPhaseDuration, Within(0.f, kLongest));
    a("AfterHoursPhaseDuration", AfterHoursPhaseDuration, Within(0.f, kLongest));
    // The phases follow one another from the second at which sleep begins, and the clock turns at the day's end, from
    // which the phase that has begun last runs on until the next begins. So sleep begins from the day's start to
    // before the length of its last phase, which alone runs on past midnight: one later leaves the phases that it
    // pushes past the day's end never begun, and the crew in the one before them all day (past the day, in none, and
    // no member ever worked), and one below nothing cuts the night short by as much.
    const float start = StartSleepPhase;
    a("StartSleepPhase", StartSleepPhase);
    if (!a.IsReading()) return;
    const std::array phases = InTheirOrder();
    const auto last = std::ranges::find_if(phases.rbegin(), phases.rend(),
                                           [](const PhaseLength& phase) { return phase.Duration > 0; });
    if (last == phases.rend() || (StartSleepPhase >= 0 && StartSleepPhase < last->Duration)) return;
    const Json* place = a.Source().Find("StartSleepPhase");
    (place ? *place : a.Source())
        .Warn(fmt::format("{} is outside 0 to below {}, the length of {}, the last phase, which alone runs on past the "
                          "day's end; {} is kept",
                          ToString(StartSleepPhase), ToString(last->Duration), last->Cycle, ToString(start)));
    StartSleepPhase = start;
}

void CrewSystemInitialConfig::Fields(Archive& a) {
    // A countdown past the calendar's end never ends: the catalogue was never dealt again.
    a("CatalogueRefreshDuration", CatalogueRefreshDuration, Above(0.f, persistence::kLongestWait<float>));
    // A price past 2^53 is one that the wallet cannot hold exactly, as a member's is.
    a("CatalogueRefreshCost", CatalogueRefreshCost, Within(0.0, balance::kMostAmount));
    // Each is a chance, and so is their sum, as legendary cards take what the others leave: odds that pass 1 together
    // keep those that they are read over. The catalogue draws a count up to one more than the most.
    const std::array kept = {CommonCardOdds, RareCardOdds, EpicCardOdds};
    a("CommonCardOdds", CommonCardOdds, Within(0.f, 1.f));
    a("RareCardOdds", RareCardOdds, Within(0.f, 1.f));
    a("EpicCardOdds", EpicCardOdds, Within(0.f, 1.f));
    if (const float sum = CommonCardOdds + RareCardOdds + EpicCardOdds; a.IsReading() && !(sum <= 1)) {
        a.Source().Warn(
            fmt::format("CommonCardOdds, RareCardOdds and EpicCardOdds add up to {}, past 1; {}, {} and {} "
                        "are kept",
                        ToString(sum), ToString(kept[0]), ToString(kept[1]), ToString(kept[2])));
        CommonCardOdds = kept[0];
        RareCardOdds = kept[1];
        EpicCardOdds = kept[2];
    }
    a("LegendaryCardOdds", LegendaryCardOdds, Within(0.f, 1.f));
    OrderedPair(a, "MinCatalogueCount", MinCatalogueCount, "MaxCatalogueCount", MaxCatalogueCount,
                Within(0, std::numeric_limits<int>::max() - 1));
    // The tutorial's hire offers each of these: one that names no crew member of the game's own failed a new game's
    // boot there, and a list of none left the hire with no card to take, for good.
    a("TutorialCatalogueIds", TutorialCatalogueIds,
      Usable{"names a crew member that the game does not have, or none", NamesTheGamesOwnCrew});
    // Morale is counted from 0 to 100 and raises a member's bonus above neutral: at none it may take at most the whole
    // of that bonus, where a member's productivity fell below nothing and a shuttle brought back a load below nothing.
    const std::array morale = {ProductivityPerMorale, NeutralMoraleValue};
    a("ProductivityPerMorale", ProductivityPerMorale, AtLeast(0.f));
    a("NeutralMoraleValue", NeutralMoraleValue, Within(0.f, 100.f));
    if (a.IsReading() && !(ProductivityPerMorale * NeutralMoraleValue <= 100)) {
        a.Source().Warn(fmt::format(
            "ProductivityPerMorale {} with NeutralMoraleValue {} takes more than a member's whole bonus at no morale; "
            "{} and {} are kept",
            ToString(ProductivityPerMorale), ToString(NeutralMoraleValue), ToString(morale[0]), ToString(morale[1])));
        ProductivityPerMorale = morale[0];
        NeutralMoraleValue = morale[1];
    }
    // One past the calendar's end kept a member woken at night awake for good.
    a("AwakenStateDuration", AwakenStateDuration, Within(0.f, persistence::kLongestWait<float>));
    a("MinAliveCrewCount", MinAliveCrewCount, AtLeast(0));
    // A suffocating member loses health at each tick: one past the calendar's end never lost any.
    a("HealthReductionTick", HealthReductionTick, Above(0.f, persistence::kLongestWait<float>));
    a("StationAnxietyCriticalLevel", StationAnxietyCriticalLevel);
    a("Modules", Modules);
    a("UnassignedCrew", UnassignedCrew);
    a("AllCrew", AllCrew);
}

void Vector3Serializable::Fields(Archive& a) {
    a("X", X);
    a("Y", Y);
    a("Z", Z);
}

namespace {

// A member's saved dormitory or bed. One that is no whole number of an int (text, "NaN", null, a fraction, 1e18) names
// no bed, with a warning, and the start gives the member a free bed in its place, where it came to 0 or a neighbour
// and took another's.
void BedField(Archive& a, std::string_view name, int& index) {
    if (a.IsWriting()) return a(name, index);
    int64_t wide = index;
    std::string unread;
    a.Wide(name, wide, unread);
    const Json* saved = a.Source().Find(name);
    // Read over a published config, a null keeps the built-in's, which Wide has told, where it failed the config.
    if (!saved || (saved->IsNull() && a.IsReadingOver())) return;
    const double exact = unread.empty() ? saved->AsDouble() : 0;
    if (unread.empty() && exact == std::trunc(exact) && exact >= std::numeric_limits<int>::min() &&
        exact <= std::numeric_limits<int>::max()) {
        index = static_cast<int>(exact);
        return;
    }
    constexpr size_t kMostShown = 24;
    const std::string shown = unread.empty() ? saved->ToText().substr(0, kMostShown) : unread;
    // So does one that is no index, as any damaged member of a published config does.
    if (a.IsReadingOver()) return saved->Warn(fmt::format("{} is no index; {} is kept", shown, index));
    index = kNoBedIndex;
    saved->Warn(fmt::format("{} is no index; the member is given a free bed", shown));
}

}  // namespace

void CrewMemberRecord::Fields(Archive& a) {
    // Read as saves are, an id that is not text, or none, tells nothing and is told by the rest of the saves.
    if (a.IsReading() && !a.IsReadingOver()) {
        const Json* id = a.Source().Find("Id");
        IdIsText = id && id->IsString() && !id->AsString().empty();
        if (!IdIsText) {
            (id ? *id : a.Source())
                .Warn(fmt::format("{} is no id of a crew member; it tells nothing and is told by the rest of the saves",
                                  id ? records::Shown(*id) : std::string("Id: none")));
        }
    }
    a("Id", Id);
    a("Health", Health);
    a("Fun", Fun);
    a("Comfort", Comfort);
    a("Hygiene", Hygiene);
    a("Food", Food);
    a("Sleep", Sleep);
    a.WriteOnly("RecoverFun", RecoverFun);
    a("DeathPosition", DeathPosition);
    BedField(a, "DormIndex", DormIndex);
    BedField(a, "BedIndex", BedIndex);
    a("ShuttleIndex", ShuttleIndex);
    a("CurrentState", CurrentState);
    a("WasAssigned", WasAssigned);
    a.WriteOnly("CyclePhase", CyclePhase);
    // The game writes no rank or level below 1, and no count of cards below nothing.
    a("CardAmount", CardAmount, AtLeast(0));
    a("CurrentRank", CurrentRank, AtLeast(1));
    a("CurrentLevel", CurrentLevel, AtLeast(1));
    a("Discovered", Discovered);
    if (a.IsReading() || ReturnsTo) a("ReturnsTo", ReturnsTo);
}

// The index of a module, or none (-1), which the game writes for a post whose index could not be read. One below it or
// with a fraction names no module, where one with a fraction named its neighbour.
const Range<int> kCrewModuleIndexRange = Within(kNoCrewModuleIndex, std::numeric_limits<int>::max());

void CrewPost::Fields(Archive& a) {
    a("Id", Id);
    a("Index", Index, kCrewModuleIndexRange);
    a("Special", Special);
    if (a.IsReading() || Dormitory >= 0) a("Dormitory", Dormitory, AtLeast(0));
}

void CrewModuleRecord::Fields(Archive& a) {
    a("Id", Id);
    a("Index", Index, kCrewModuleIndexRange);
    a("AllCrew", AllCrew);
    a("AllSpecialCrew", AllSpecialCrew);
    a.WriteOnly("HasAliveAssignedCrew", HasAliveAssignedCrew);
    a.WriteOnly("HasAliveAssignedSpecialCrew", HasAliveAssignedSpecialCrew);
}

namespace {

// A module of the save, whose index the game always writes: one that the save lacks or cannot hold names no module,
// where a config's module that leaves it out is the first of its kind.
struct SavedCrewModule {
    CrewModuleRecord Record{.Index = kNoCrewModuleIndex};
    int PlaceAsWritten = -1;

    void Fields(Archive& a) { Record.Fields(a); }
};

}  // namespace

void CrewStationRecord::Fields(Archive& a) {
    a("CrewConfigCounter", CrewConfigCounter);
    std::vector<SavedCrewModule> saved;
    if (a.IsWriting()) {
        a("Modules", Modules);
    } else if (a.ReadOnly("Modules", saved)) {
        Modules.clear();
        for (SavedCrewModule& module : saved) {
            module.Record.PlaceAsWritten = module.PlaceAsWritten;
            Modules.push_back(std::move(module.Record));
        }
    }
    a("UnassignedCrew", UnassignedCrew);
    a("InExpeditionCrew", InExpeditionCrew);
    a.WriteOnly("AllCrewCount", AllCrewCount);
    // Read to tell whether the modules read hold everyone that the writer counted in them; none where it is not there.
    a.WriteOnly("AllAssignedCrewCount", AllAssignedCrewCount);
    if (a.IsReading() && !a.ReadOnly("AllAssignedCrewCount", AllAssignedCrewCount)) AllAssignedCrewCount = -1;
}

}  // namespace orbika::crew
