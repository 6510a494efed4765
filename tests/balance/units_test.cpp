#include <climits>
#include <cmath>
#include <tuple>

#include "balance/api/area.h"
#include "balance/api/construction_economics.h"
#include "balance/api/unit_assets.h"
#include "balance/api/unit_model.h"
#include "balance_test_base.h"
#include "platform/preferences.h"
#include "support/log_capture.h"

namespace orbika::balance {
namespace {

class UnitsTest : public BalanceTest {
public:
    // Levels 0 to 3 at 100, 150 and 200. The first two steps take 1 s and 10 s.
    static UnitConfig Drill(std::string id = "drill") {
        return {.Id = std::move(id),
                .MaxLevel = 3,
                .Cost = {{{.Type = "soft", .StartValue = 100, .ValueStep = 50}}},
                .Abilities = {{EAbilityType::PowerProduction, 10, 5, ValueCalcMethod::Plus}},
                .UnitLocks = {{0, 1}, {1, 10}}};
    }

    std::shared_ptr<UnitModel> Add(const UnitConfig& config = Drill()) {
        auto unit = UnitModelFactory::Get(config, Saves, Logger());
        Get<IGameUnitRegister>().RegisterUnit(unit);
        return unit;
    }
};

TEST_F(UnitsTest, AbilitiesCountFromLevelOneAndPricesFromZero) {
    using enum ValueCalcMethod;
    struct Case {
        ValueCalcMethod Method;
        double Ability, Price;
    };
    // Start 2 and step 3, at level 3.
    const Case cases[] = {{None, 2, 2},
                          {Plus, 8, 11},
                          {Minus, -4, -7},
                          {Mul, 18, 54},
                          {Pow, 512, 134217728},
                          {Exp, 2 * std::exp(6), 2 * std::exp(6)},
                          {Log, 2 * std::log(4) / std::log(3), 2 * std::log(4) / std::log(3)},
                          {ValueCalcMethod(9), 8, 11}};
    for (const auto& [method, ability, price] : cases) {
        const DoubleValueProvider values(2, 3, method);
        EXPECT_DOUBLE_EQ(values.Calculate(3), ability) << EnumName(method);
        EXPECT_EQ(values.Calculate(0), 0);
        EXPECT_EQ(values.Calculate(-1), 0);
        EXPECT_DOUBLE_EQ(UpgradeCurrencyValues({"soft", 2, 3, method}).Calculate(3)->Amount(), price)
            << EnumName(method);
    }
}

TEST_F(UnitsTest, RawValuesAndRangesOverruleTheFormula) {
    const DoubleValueProvider stairs(1, 1, ValueCalcMethod::Plus, std::vector<AbilityRaw>{{7, 2}, {9, 5}});
    EXPECT_EQ(stairs.Calculate(1), 0);
    EXPECT_EQ(stairs.Calculate(4), 7);
    EXPECT_EQ(stairs.Calculate(50), 9);

    // Read from the lowest level, in any order that a config lists them.
    const DoubleValueProvider read(FromJsonText<UnitAbility>(
        R"({"RawAbilities": [{"Value": 9, "Level": 5}, {"Value": 7, "Level": 2}, {"Value": 8, "Level": 3}]})"));
    EXPECT_TRUE(
        Logs.Claim("RawAbilities: its rows are listed out of the order of their Level; each is read at its Level"));
    EXPECT_EQ(read.Calculate(2), 7);
    EXPECT_EQ(read.Calculate(4), 8);
    EXPECT_EQ(read.Calculate(50), 9);

    const UpgradeCurrencyValues series(FromJsonText<UnitCostSeriesConfig>(R"({
        "type": "soft", "startValue": 100, "valueStep": 50, "valueMethod": "plus", "indexOffset": 1, "startLevel": 1,
        "endLevel": 3, "rawValues": [{"type": "soft", "amount": 1}, {"type": "hard", "amount": 5}]})"));
    EXPECT_FALSE(series.Calculate(1));
    EXPECT_EQ(series.Calculate(2)->Id(), "hard");
    EXPECT_EQ(series.Calculate(4)->Amount(), 250);
    EXPECT_FALSE(series.Calculate(5));
}

TEST_F(UnitsTest, APriceIsComparedCurrencyByCurrency) {
    const auto price = MakeUnlockCost({{"soft", 100}, {"gems", 1}});
    const auto soft = [](double amount) { return std::make_shared<SoftCurrency>(amount); };
    EXPECT_TRUE(price->IsLessThan({soft(101)}));
    EXPECT_TRUE(price->IsEqualsTo({std::make_shared<HardCurrency>(5), soft(100)}));
    EXPECT_TRUE(price->IsGreaterThan({soft(99)}));
    EXPECT_TRUE(price->IsGreaterThan({std::make_shared<HardCurrency>(500)}));
    EXPECT_TRUE(price->IsEqualsTo({}));
    EXPECT_FALSE(MakeUnlockCost({{"gems", 1}}));
}

TEST_F(UnitsTest, ThePriceGoesAtOnceAndTheLevelComesWithTheTenthStep) {
    const auto drill = Add();
    EXPECT_TRUE(drill->TryBuy(Funds()));
    EXPECT_EQ(Soft().Amount(), 900);
    EXPECT_FALSE(drill->TryBuy(Funds()));

    StepSeconds(0.85);
    EXPECT_EQ(drill->Level(), 0);
    StepSeconds(0.1);
    EXPECT_EQ(drill->Level(), 1);
    EXPECT_EQ(drill->GetAbilityValueByType(EAbilityType::PowerProduction), 10);
    EXPECT_EQ(drill->GetAbilityValueByLevel(Drill().Abilities[0], 3), 20);
    EXPECT_EQ(drill->Cost()->Value()[0]->Amount(), 150);
    EXPECT_EQ(drill->UpgradeTime(), 1);
    EXPECT_EQ(Saves.Saves["drill"], Json::Parse(R"({"Id": "drill", "OriginalId": "", "LockStatus": 1,
                                                    "TimeToUnlock": 10.0, "RvUsedCount": 0, "_level": 1})"));
}

TEST_F(UnitsTest, ALocksOwnPriceWinsAndTheTopLevelTakesNoMoney) {
    UnitConfig config = Drill();
    config.UnitLocks = {{0, 0, {{"hard", 5}}}};
    const auto drill = Add(config);
    for (int level = 0; level < 3; ++level) EXPECT_TRUE(drill->TryBuy(Funds()));
    EXPECT_FALSE(drill->TryBuy(Funds()));
    EXPECT_EQ(drill->Level(), 3);
    EXPECT_EQ(Wallet().GetCurrency<HardCurrency>().Amount(), 20);
    EXPECT_EQ(Soft().Amount(), 650);
}

TEST_F(UnitsTest, PricesThatCannotBePaidAreRefused) {
    for (const double price : {1001.0, -5.0, double(NAN), double(INFINITY)}) {
        UnitConfig config = Drill();
        config.Cost.Calculated[0].StartValue = price;
        EXPECT_FALSE(Add(config)->TryBuy(Funds())) << price;
    }
    EXPECT_EQ(Soft().Amount(), 1000);
}

TEST_F(UnitsTest, AVideoThatEndsAnUnlockLeavesTheNextItsFullTime) {
    const auto drill = Add();
    drill->TryUpgrade();
    drill->RvUsedCount = 1;
    drill->EvaluateUnlockTime(300);
    EXPECT_EQ(drill->Level(), 1);
    EXPECT_EQ(drill->RvUsedCount, 0);

    StepSeconds(2);
    EXPECT_EQ(drill->TimeToUnlock(), 10);
    drill->TryUpgrade();
    StepSeconds(5);
    EXPECT_NEAR(drill->TimeToUnlock(), 4.9, 0.11);
}

TEST_F(UnitsTest, EachNewUnlockGivesTheOthersAStepAndMayStartFromAListener) {
    const auto first = Add();
    first->OnLevelChange.AddOnce(this, [unit = first.get()] { unit->TryUpgrade(); });
    first->TryUpgrade();
    Add(Drill("second"))->TryUpgrade();
    EXPECT_NEAR(first->TimeToUnlock(), 0.8, 1e-6);

    StepSeconds(10);
    EXPECT_EQ(first->Level(), 1);
    StepSeconds(1);
    EXPECT_EQ(first->Level(), 2);
}

TEST_F(UnitsTest, ASkipRaisesTheLevelAtTheNextTickEvenAfterARestart) {
    auto drill = Add();
    EXPECT_FALSE(drill->TrySkipUnlock());
    drill->TryUpgrade();
    EXPECT_TRUE(drill->TrySkipUnlock());
    EXPECT_EQ(Host.Preferences().GetInt("drill"), 1);
    TheWorld.SetFocus(false);

    Relaunch();
    drill = Add();
    EXPECT_EQ(drill->Level(), 0);
    StepSeconds(0.15);
    EXPECT_EQ(drill->Level(), 1);
}

// Gems or a video pay for these in the frame of the tap, so the unit is written in that frame too.
TEST_F(UnitsTest, ASkipAndAVideosCutAreWrittenAtOnce) {
    const auto drill = Add();
    drill->TryUpgrade();
    StepSeconds(1.1);
    drill->TryUpgrade();
    drill->RewindUnlockTime(4, 1);
    EXPECT_EQ(Saves.Saves["drill"]["RvUsedCount"].AsInt(), 1);
    EXPECT_NEAR(Saves.Saves["drill"]["TimeToUnlock"].AsDouble(), 5.9, 1e-6) << "a step comes off as the unlock starts";

    drill->TrySkipUnlock();
    EXPECT_EQ(Saves.Saves["drill"]["TimeToUnlock"].AsDouble(), 0);
    Relaunch();
    const auto restored = Add();
    StepSeconds(0.15);
    EXPECT_EQ(restored->Level(), 2);
}

// A count of videos at the top of an int, which a save may hold within its range, stays there at the next video, where
// it went round to below nothing and offered 2^31 more videos.
TEST_F(UnitsTest, ACountOfVideosAtTheTopStaysThere) {
    Saves.Saves["drill"] =
        Json::Parse(R"({"LockStatus": 2, "TimeToUnlock": 7.3, "RvUsedCount": 2147483647, "_level": 1})");
    const auto drill = Add();
    drill->RewindUnlockTime(1, 1);
    EXPECT_EQ(drill->RvUsedCount, INT_MAX);
    EXPECT_EQ(Saves.Saves["drill"]["RvUsedCount"].AsInt(), INT_MAX);
}

// A level that has no lock, as a config's top, is written so that a config with a lock there asks that step's price
// and wait, while a step that a skip left pending comes once after a kill. An earlier record of an open lock with no
// time left, which such a level wrote too, is owed its step only where the skip's mark is.
TEST_F(UnitsTest, ALevelWithoutALockIsOwedNoStepUnderAConfigThatLocksIt) {
    const auto locked = [](std::string id) {
        UnitConfig config = Drill(std::move(id));
        config.UnitLocks.push_back({2, 5});
        return config;
    };
    const auto restart = [&](const std::string& id) {
        Relaunch();
        const auto unit = Add(locked(id));
        StepSeconds(0.5);
        return unit;
    };

    auto drill = Add();
    drill->TryUpgrade();
    StepSeconds(1.15);
    drill->TryUpgrade();
    StepSeconds(10.15);
    ASSERT_EQ(drill->Level(), 2);
    drill = restart("drill");
    EXPECT_EQ(drill->Level(), 2);
    EXPECT_EQ(drill->LockStatus(), LockStatuses::Locked);
    const double funds = Soft().Amount();
    EXPECT_TRUE(drill->TryBuy(Funds()));
    EXPECT_EQ(Soft().Amount(), funds - 200);
    EXPECT_EQ(drill->LockStatus(), LockStatuses::InProgress);
    StepSeconds(5.15);
    EXPECT_EQ(drill->Level(), 3);
    EXPECT_EQ(restart("drill")->Level(), 3);

    // Skipped where level 2 is locked, then killed before the tick.
    Saves.Saves["skipped"] = Json::Parse(R"({"LockStatus": 1, "TimeToUnlock": 5, "_level": 2})");
    const auto skipped = restart("skipped");
    skipped->TryUpgrade();
    ASSERT_TRUE(skipped->TrySkipUnlock());
    EXPECT_EQ(restart("skipped")->Level(), 3);
    EXPECT_EQ(restart("skipped")->Level(), 3);

    // Records written before a level without a lock was told from a pending step.
    for (const auto& [id, marked, level] : {std::tuple{"unmarked", false, 2}, std::tuple{"marked", true, 3}}) {
        SCOPED_TRACE(id);
        Saves.Saves[id] = Json::Parse(R"({"LockStatus": 3, "TimeToUnlock": 0, "RvUsedCount": 0, "_level": 2})");
        if (marked) Host.Preferences().SetInt(id, 1);
        const auto unit = restart(id);
        EXPECT_EQ(unit->Level(), level);
        if (!marked) {
            EXPECT_EQ(unit->LockStatus(), LockStatuses::Locked);
        }
        EXPECT_EQ(restart(id)->Level(), level);
    }
}

TEST_F(UnitsTest, AUnitMadeAgainUnderItsIdReplacesTheOneBefore) {
    std::weak_ptr<UnitModel> before = Add();
    before.lock()->TryUpgrade();
    const auto again = Add();
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(Get<IGameUnitRegister>().GetUnitById("drill"), again);

    // The timer of the one before is not stepped any more, and the new one's runs.
    again->TryUpgrade();
    StepSeconds(1.15);
    EXPECT_EQ(again->Level(), 1);
}

TEST_F(UnitsTest, ARunningUnlockResumesFromItsSavedTime) {
    Saves.Saves["drill"] = Json::Parse(R"({"LockStatus": 2, "TimeToUnlock": 7.3, "_level": 1})");
    // A save that is no record starts the unit afresh; one without its level, which the game writes in every record,
    // costs that level alone, as null does, and its lock runs on.
    Saves.Saves["broken"] = Json::Parse(R"([2, 5])");
    Saves.Saves["unlevelled"] = Json::Parse(R"({"LockStatus": 2, "TimeToUnlock": 0.5})");
    const auto drill = Add();
    EXPECT_EQ(drill->UnlockTime(), 10);
    StepSeconds(7.15);
    EXPECT_EQ(drill->Level(), 1);
    StepSeconds(0.1);
    EXPECT_EQ(drill->Level(), 2);
    EXPECT_EQ(Add(Drill("broken"))->LockStatus(), LockStatuses::Locked);
    {
        test::LogCapture logs;
        const auto unlevelled = Add(Drill("unlevelled"));
        EXPECT_EQ(unlevelled->Level(), 0);
        EXPECT_EQ(unlevelled->LockStatus(), LockStatuses::InProgress);
        EXPECT_TRUE(logs.Claim("unlevelled: _level: missing is not a level; it comes back at level 0"));
        StepSeconds(0.65);
        EXPECT_EQ(unlevelled->Level(), 1);
    }

    // A saved wait past the lock's length, crafted or left by a config since shortened, would never end in time: it
    // waits the length at most.
    test::LogCapture logs;
    Saves.Saves["stuck"] = Json::Parse(R"({"LockStatus": 2, "TimeToUnlock": 1e18, "_level": 1})");
    const auto stuck = Add(Drill("stuck"));
    EXPECT_EQ(stuck->UnlockTime(), 10);
    EXPECT_GT(stuck->TimeToUnlock(), 9.5);
    EXPECT_TRUE(logs.Claim("stuck: TimeToUnlock: 1E+18 is outside 0 to 10; it is held to 10"));
    StepSeconds(10.15);
    EXPECT_EQ(stuck->Level(), 2);
}

// A step paid for and under way is owed under a config that has no wait at its level, and once the wait is back: it
// comes once, at the first tick, and a record written before that tick is the saved one, so that the wait runs on
// under a config that has it. It never asks its price again.
TEST_F(UnitsTest, AStepUnderWayIsOwedUnderAConfigWithoutItsLockAndAfter) {
    UnitConfig unlocked = Drill();
    unlocked.UnitLocks = {{0, 1}};
    for (const bool ticks : {true, false}) {
        SCOPED_TRACE(ticks ? "a tick under it" : "written before a tick");
        Saves.Saves["drill"] = Json::Parse(R"({"LockStatus": 2, "TimeToUnlock": 7.3, "_level": 1})");
        const double funds = Soft().Amount();
        Relaunch();
        const auto owed = Add(unlocked);
        if (ticks) {
            StepSeconds(0.5);
            EXPECT_EQ(owed->Level(), 2);
        }
        TheWorld.SetFocus(false);

        Relaunch();
        const auto drill = Add();
        EXPECT_EQ(drill->Level(), ticks ? 2 : 1);
        StepSeconds(7.5);
        EXPECT_EQ(drill->Level(), 2);
        EXPECT_EQ(Soft().Amount(), funds);
        TheWorld.SetFocus(false);
        Relaunch();
        EXPECT_EQ(Add(unlocked)->Level(), 2);
        StepSeconds(0.5);
        EXPECT_EQ(Get<IGameUnitRegister>().GetUnitById("drill")->Level(), 2);
    }
}

// A lock not begun waits the whole length of the config in use once its step is bought: the time left that a shorter
// published lock wrote for it is no wait under way.
TEST_F(UnitsTest, ALockNotBegunUnderAShorterConfigWaitsItsWholeLengthAfter) {
    UnitConfig fast = Drill();
    fast.UnitLocks = {{0, 0.5}, {1, 0.5}};
    auto drill = Add(fast);
    drill->TryUpgrade();
    StepSeconds(1.2);
    ASSERT_EQ(drill->Level(), 1);
    ASSERT_EQ(drill->LockStatus(), LockStatuses::Locked);
    TheWorld.SetFocus(false);

    Relaunch();
    drill = Add();
    EXPECT_EQ(drill->UnlockTime(), 10);
    drill->TryUpgrade();
    StepSeconds(1);
    EXPECT_EQ(drill->Level(), 1);
    EXPECT_GT(drill->TimeToUnlock(), 8.5);
    StepSeconds(9.2);
    EXPECT_EQ(drill->Level(), 2);
}

// A level kept past a published lower top keeps the wait of its own next step as written, which the lock of the top
// level does not bound: nothing is held, so nothing is told.
TEST_F(UnitsTest, AWaitUnderWayPastALowerTopIsKeptWithoutAWord) {
    UnitConfig full = Drill();
    full.UnitLocks.push_back({2, 20});
    UnitConfig lowered = full;
    lowered.MaxLevel = 1;
    Saves.Saves["drill"] = Json::Parse(R"({"LockStatus": 2, "TimeToUnlock": 15, "_level": 2})");
    for (int start = 0; start < 2; ++start) {
        test::LogCapture logs;
        Relaunch();
        EXPECT_EQ(Add(lowered)->Level(), 1);
        StepSeconds(0.5);
        TheWorld.SetFocus(false);
        EXPECT_FALSE(logs.Contains("TimeToUnlock")) << "start " << start;
        EXPECT_EQ(Saves.Saves["drill"]["TimeToUnlock"].AsDouble(), 15);
    }
    Relaunch();
    const auto drill = Add(full);
    StepSeconds(15.2);
    EXPECT_EQ(drill->Level(), 3);
}

TEST_F(UnitsTest, ASoldLevelIsRefundedAndDoesNotComeBackAtARestart) {
    UnitConfig config = Drill();
    config.IsDowngradable = true;
    config.Refund = {{{.Type = "soft", .StartValue = 10, .ValueStep = 30}}};
    const auto drill = Add(config);
    EXPECT_FALSE(drill->TrySell(Funds()));
    drill->TryUpgrade();
    drill->TrySkipUnlock();
    StepSeconds(0.2);
    EXPECT_TRUE(drill->TrySell(Funds()));
    EXPECT_EQ(Soft().Amount(), 1040);

    Relaunch();
    const auto restored = Add(config);
    StepSeconds(1);
    EXPECT_EQ(restored->Level(), 0);
}

TEST_F(UnitsTest, WhatChangedWhileSavingWasOffIsWrittenOnLeaving) {
    const auto replaced = Add();
    const auto drill = Add();
    Saves.SetSaveState(false);
    drill->TryBuy(Funds());
    StepSeconds(2);
    Saves.SetSaveState(true);
    TheWorld.SetFocus(false);

    Relaunch();
    EXPECT_EQ(Add()->Level(), 1);
    EXPECT_EQ(Soft().Amount(), 900);
}

TEST_F(UnitsTest, IdsThatCouldSteerASaveAreRefused) {
    for (const std::string id : {"", "../soft", "a/b", "a\\b"}) {
        Add(Drill(id))->TryUpgrade();
        EXPECT_FALSE(Get<IGameUnitRegister>().GetUnitById(id)) << id;
    }
    TheWorld.SetFocus(false);
    EXPECT_EQ(Saves.Saves.Keys(), (std::vector<std::string>{"hard", "soft", "keyGold", "keyTitanium"}));
}

TEST_F(UnitsTest, ACollectionRegistersItsAssetsAndTheirOverrides) {
    Resources::Override("Arm",
                        R"({"Config": {"id": "arm", "originalId": "a", "maxLevel": 5, "description": "Lv {0}"}})");
    Resources::Override("Spare", R"({"Reference": "Arm", "Override": {"id": true}, "Config": {"id": "spare"}})");
    Resources::Override("UnitConfigCollection", R"({"Collection": ["Arm", "Spare"]})");
    Install<DefaultUnitLoadingInstaller>();
    Relaunch();

    EXPECT_EQ(Get<IGameUnitRegister>().GetUnitById("arm")->OriginalId(), "a");
    const auto spare = Get<IGameUnitRegister>().GetUnitById("spare");
    EXPECT_EQ(spare->MaxLevel(), 5);
    EXPECT_EQ(spare->Description(), "Lv 0");
    EXPECT_EQ(spare->OriginalId(), "");
    EXPECT_EQ(spare->PrimaryModifier(), std::numeric_limits<float>::max());
}

TEST_F(UnitsTest, SkipsArePricedByTier) {
    RemoteConfig.Set("SkipConstructionCostConfig",
                     SkipConstructionCostConfig{{{30, -1}, {60, 10}, {3600, 30}, {86400, 60}}, 3, 300});
    Relaunch();
    const std::pair<float, int> cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {45, 5}, {60, 2}, {600, 20}, {100000, 1667}};
    for (const auto& [seconds, gems] : cases)
        EXPECT_EQ(Get<IConstructionEconomics>().GetCost(seconds), gems) << seconds;
}

// The tiers are read from the shortest, in any order that a published config lists them, with a warning that names
// the config, where a longer tier listed first priced the waits of the shorter ones after it: 45 s cost 2 gems.
TEST_F(UnitsTest, SkipTiersListedOutOfOrderPriceAsInOrder) {
    RemoteConfig.Set("SkipConstructionCostConfig", Json::Parse(R"({"SkipCosts": [
        {"Seconds": 3600, "Divisor": 30}, {"Seconds": 60, "Divisor": 10}, {"Seconds": 86400, "Divisor": 60}]})"));
    Relaunch();
    EXPECT_TRUE(
        Logs.Claim("published config SkipConstructionCostConfig: SkipCosts: its rows are listed out of the order "
                   "of their Seconds; each is read at its Seconds"));
    const std::pair<float, int> cases[] = {{45, 5}, {60, 2}, {600, 20}, {100000, 1667}};
    for (const auto& [seconds, gems] : cases)
        EXPECT_EQ(Get<IConstructionEconomics>().GetCost(seconds), gems) << seconds;
}

TEST_F(UnitsTest, AnOrderedAreaPassesOnWhatItsLimitLeaves) {
    const auto place = [](float x) -> SceneObject& {
        SceneObject& object = SceneObject::Create("Place");
        object.SetPosition({x, 0, 0});
        return object;
    };
    auto& queue = place(1).AddComponent<Area>(Area::Settings{.PointLimit = 3, .XOffset = 0});
    auto& seats = place(0).AddComponent<Area>(
        Area::Settings{.AreaType = AreaTypes::Points, .XOffset = 0, .PointsList = {place(10), place(20)}});
    const auto& both =
        place(0).AddComponent<Area>(Area::Settings{.AreaType = AreaTypes::Composite,
                                                   .PointGenerationMethod = PointGenerationMethods::Ordered,
                                                   .SubAreas = {queue, nullptr, seats}});
    EXPECT_EQ(both.GetPoint(2), Vec3(1, 0, -3));
    EXPECT_EQ(both.GetPoint(3), Vec3(10, 0, 0));
    EXPECT_EQ(both.GetPoint(6), Vec3(20, 0, -3));

    const auto& drum =
        place(5).AddComponent<Area>(Area::Settings{.AreaType = AreaTypes::Cylinder, .Radius = 2, .Height = 1});
    for (int i = 0; i < 50; ++i) {
        const Vec3 point = drum.GetPoint(i);
        EXPECT_LE(std::hypot(point.x - 5, point.z), 2.001f);
        EXPECT_LE(std::abs(point.y), 0.5f);
    }
}

}  // namespace
}  // namespace orbika::balance
