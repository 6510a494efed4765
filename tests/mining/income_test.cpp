#include <gtest/gtest.h>

#include <limits>

#include "mining/manager/mining_manager.h"

namespace orbika::mining {
namespace {

struct IncomeCase {
    const char* Name;
    MiningIncomeInputs Inputs;
    MiningIncome Expected;
};

MiningIncomeInputs TwoShuttles() {
    // Capacities 10 and 15, 8 s of mining and unloading, 6 s each way, no equipment, a minute's period.
    MiningIncomeInputs in;
    in.Period = 60;
    in.WorkingCapacity = 25;
    in.WorkingLoadUnload = 8;
    in.WorkingTravel = 6;
    in.AllCapacity = 25;
    in.AllLoadUnload = 8;
    in.AllTravel = 6;
    in.MinTravel = 6;
    return in;
}

TEST(MiningIncomeTest, CountsWholeLoadsOfEachTrip) {
    MiningIncomeInputs idle = TwoShuttles();
    idle.WorkingCapacity = idle.WorkingLoadUnload = idle.WorkingTravel = 0;
    MiningIncomeInputs crusher = TwoShuttles();
    crusher.ExchangeRate = 5.5;
    crusher.RefineryRate = 10;
    MiningIncomeInputs huge = TwoShuttles();
    huge.WorkingCapacity = huge.AllCapacity = 1e9f;
    huge.Period = 6e4f;

    const IncomeCase cases[] = {
        {"two working shuttles", TwoShuttles(), {71, 71, 71}},
        // All idle: nothing is earned, but the prediction and the time away still count the shuttles.
        {"all idle", idle, {0, 71, 71}},
        // floor(5.5 × 25) = 137 a load, over 10 + 20 s a trip.
        {"crusher and hopper", crusher, {274, 274, 274}},
        {"beyond the largest int",
         huge,
         {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}},
        // A trip of no time at all earns nothing rather than dividing by zero.
        {"no trip time", MiningIncomeInputs{.WorkingCapacity = 10, .AllCapacity = 10, .RefineryRate = 0}, {0, 0, 0}},
    };
    for (const IncomeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const MiningIncome income = CalculateMiningIncome(c.Inputs);
        EXPECT_EQ(income.Working, c.Expected.Working);
        EXPECT_EQ(income.Predicted, c.Expected.Predicted);
        EXPECT_EQ(income.Offline, c.Expected.Offline);
    }
}

TEST(MiningIncomeTest, TheOfflineTripTakesTheShortestWay) {
    MiningIncomeInputs in = TwoShuttles();
    in.AllTravel = 10;
    in.MinTravel = 2;
    const MiningIncome income = CalculateMiningIncome(in);
    // 60 / (1 + 28) × 25 for the prediction, 60 / (1 + 18 + 2) × 25 while away.
    EXPECT_EQ(income.Predicted, 51);
    EXPECT_EQ(income.Offline, 71);
}

}  // namespace
}  // namespace orbika::mining
