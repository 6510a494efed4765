/*
 * Checks how a currency amount is validated, announced, saved, counted on screen and changed
 * through cheats. The wallet tests set amounts directly and watch events, saves or a text, moving
 * time on in steps. The cheat test boots a whole game and acts through the entries of its
 * Currencies page. Relaunch and Restart show what an amount becomes when it is read back from its
 * save.
 */
#include <cmath>

#include "balance/api/currency_views.h"
#include "balance_test_base.h"
#include "engine/text/text.h"
#include "support/game_test.h"

namespace orbika::balance {
namespace {

using WalletTest = BalanceTest;

TEST_F(WalletTest, AGrantedChangeIsAnnouncedInOrderAndSaved) {
    std::string heard;
    Soft().OnChange.Add(this, [&] { heard += "change "; });
    Soft().OnAmountChange.Add(this, [&] { heard += "amount "; });
    Soft().OnValidated.Add(this, [&] { heard += "validated "; });
    Get<IUpgradeCurrencyBalance>().OnBalanceChange.Add(this, [&] { heard += "balance "; });
    Soft().SetAmount(0);
    // Validation comes first, and the balance hears of the change before the currency's own
    // OnChange does.
    EXPECT_EQ(heard, "validated amount balance change ");

    Relaunch();
    EXPECT_EQ(Soft().Amount(), 0);
    EXPECT_EQ(Wallet().GetCurrency("hard").Amount(), 25);
    EXPECT_EQ(Wallet().TryGetCurrency("keyGold"), &Wallet().GetCurrency<KeyBCurrency>());
    EXPECT_FALSE(Wallet().TryGetCurrency("gems"));
}

TEST_F(WalletTest, NegativeAndEndlessAmountsNeverGetIn) {
    int refusals = 0;
    Soft().OnValidated.Add(this, [&](ICurrencyValidation&, double, bool isGranted) { refusals += !isGranted; });
    // A refused amount still raises OnValidated, with isGranted false, but leaves the 1000 alone
    // and writes no save.
    for (const double amount : {-1.0, double(NAN), double(INFINITY)}) Soft().SetAmount(amount);
    EXPECT_EQ(refusals, 3);
    EXPECT_EQ(Soft().Amount(), 1000);
    EXPECT_FALSE(Saves.Has("soft"));

    Saves.Saves["soft"] = Json::Parse(R"({"_amount": -7})");
    Relaunch();
    // A negative amount in a save loads as 0, not as the starting 1000.
    EXPECT_EQ(Soft().Amount(), 0);
}

TEST_F(WalletTest, TheCounterWaitsThenCountsAndASecondChangeDoesNotWait) {
    SceneObject& object = Root().AddChild("Counter");
    auto& text = object.AddComponent<Text>();
    object.AddComponent<SoftCurrencyView>(text);
    StepSeconds(0.1);
    const auto shown = [&] {
        std::string digits = text.GetText();
        std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
        return std::stod(digits);
    };

    Soft().SetAmount(1600);
    StepSeconds(0.95);
    EXPECT_EQ(shown(), 1000);
    StepSeconds(0.55);
    // The wait and the count take about a second each, so at 1.5 s half of the 600 is counted:
    // 1000 + 300.
    EXPECT_NEAR(shown(), 1300, 15);
    Soft().SetAmount(100);
    StepSeconds(0.5);
    // The second count starts at once from the number on show, so halfway from 1300 to 100 is 700.
    EXPECT_NEAR(shown(), 700, 30);
    StepSeconds(0.6);
    EXPECT_EQ(shown(), 100);
}

TEST_F(WalletTest, AWholeCurrencysCounterCountsInWholeNumbers) {
    SceneObject& object = Root().AddChild("Counter");
    auto& text = object.AddComponent<Text>();
    object.AddComponent<HardCurrencyView>(text, ACurrencyView::Settings{.DigitsNumber = 1, .WholeNumbers = true});
    Wallet().GetCurrency<HardCurrency>().SetAmount(20);
    StepSeconds(2.5);
    ASSERT_EQ(text.GetText(), "20");

    Wallet().GetCurrency<HardCurrency>().SetAmount(50);
    std::string seen;
    // 150 frames make 2.5 s, longer than the wait and the count together, so the whole way from 20
    // to 50 is watched.
    for (int frame = 0; frame < 150; ++frame) {
        StepSeconds(1.0 / 60);
        if (text.GetText().find('.') != std::string::npos) seen = text.GetText();
    }
    EXPECT_EQ(seen, "") << "a count of gems showed a fraction";
    EXPECT_EQ(text.GetText(), "50");
}

class CurrencyCheatsTest : public test::GameTest {};

TEST_F(CurrencyCheatsTest, ChangeTheSelectedCurrencyWithinItsLimits) {
    Options.Cheats = true;
    Boot();
    const auto amount = [&] { return Cheat("Currencies", "get_amount"); };

    Cheat("Currencies", "Gold key:");
    // This is 2^24 + 3, which a float would round. Withdrawing more than is held changes nothing,
    // while the safe withdrawal further down stops at 0.
    Get<ICurrencyBalance>().GetCurrency<KeyBCurrency>().SetAmount(16777219);
    Cheat("Currencies", "Withdraw", {"20000000"});
    EXPECT_EQ(amount(), "16777219");
    // Amounts that no float holds come and go exactly.
    Cheat("Currencies", "Add", {"123456789"});
    EXPECT_EQ(amount(), "140234008");
    Cheat("Currencies", "Withdraw", {"140234007"});
    EXPECT_EQ(amount(), "1");
    Cheat("Currencies", "Add", {"1e60"});
    EXPECT_EQ(Get<ICurrencyBalance>().GetCurrency<KeyBCurrency>().Amount(), 1e60);
    Cheat("Currencies", "Withdraw (safe)", {"1e70"});
    EXPECT_EQ(amount(), "0");

    Cheat("Currencies", "Add", {"7"});
    // An amount below nothing neither takes nor pays.
    Cheat("Currencies", "Add", {"-5"});
    Cheat("Currencies", "Withdraw", {"-1e308"});
    Cheat("Currencies", "Withdraw (safe)", {"-7"});
    EXPECT_EQ(amount(), "7");
    EXPECT_TRUE(Logs.Claim("no amount below nothing"));
    Restart();
    EXPECT_EQ(Get<ICurrencyBalance>().GetCurrency<KeyBCurrency>().Amount(), 7);
}

}  // namespace
}  // namespace orbika::balance
