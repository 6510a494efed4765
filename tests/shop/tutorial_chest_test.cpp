/*
 * Opens the tutorial's chest for a new player and steps through its reveal one card at a time,
 * reading what the popup shows after each continue. The order is fixed: two crew cards, then the
 * cash, then the claim button. At the end the cash must be in the balance and the catalogue's
 * chests untouched.
 */
#include "balance/api/currencies.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "shop/api/loot_boxes.h"
#include "shop/ui/reward_popup.h"
#include "support/game_test.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_services.h"

namespace orbika::test {
namespace {

// A player still in the main tutorial.
class TutorialChestTest : public GameTest {
protected:
    // Set in the constructor so that it is in place before the test calls Boot.
    TutorialChestTest() { Tutorials = TutorialProgress::NewPlayer; }
};

// During the main tutorial the chest deals its fixed crew first, card by card, and no skip is offered.
TEST_F(TutorialChestTest, CrewComeFirstWithoutASkipThenTheCash) {
    GameTest& game = *this;
    game.Boot();
    const double soft = game.Get<balance::ICurrencyBalance>().GetCurrency("soft").Amount();
    int steps = 0;
    // As the tutorial's chest step does.
    game.Get<ui::IWindowsTutorialModel>().UnlockWindows({TypeId::Of<shop::LootBoxRewardPopupWindow>()});
    game.Get<tutorial::OpenTutorialLootBoxSignal>().Dispatch();
    game.StepSeconds(4);
    const Ref<shop::LootBoxRewardPopupWindow> popup = FindComponent<shop::LootBoxRewardPopupWindow>();
    ASSERT_TRUE(popup);
    // Added once the popup is open, so it counts the three continues below, one step each.
    popup->OnTutorialStep.Add(this, [&steps] { ++steps; });
    const auto visible = [&](const char* name) {
        const Ref<SceneObject> object = popup->GetObject().FindDescendant(name);
        return object && object->IsActiveInHierarchy();
    };
    // Looks the card up anew on each call, as the same crew card object reads x2 and then x3. It
    // does not check for a missing card.
    const auto received = [&](const char* card) {
        return popup->GetObject().FindDescendant(card)->FindDescendant("Received")->GetComponent<Text>()->GetText();
    };
    EXPECT_FALSE(visible("Skip"));
    EXPECT_TRUE(visible("CrewCard"));
    EXPECT_EQ(received("CrewCard"), "x2");
    popup->OnContinue();
    game.StepSeconds(4);
    EXPECT_EQ(received("CrewCard"), "x3");
    popup->OnContinue();
    game.StepSeconds(4);
    EXPECT_FALSE(visible("CrewCard"));
    EXPECT_TRUE(visible("ResourceCard"));
    EXPECT_EQ(received("ResourceCard"), "x100");
    popup->OnContinue();
    game.StepSeconds(4);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(visible("Claim"));
    EXPECT_EQ(game.Get<balance::ICurrencyBalance>().GetCurrency("soft").Amount(), soft + 100);

    // The free chest is still unopened.
    auto& chests = game.Get<shop::ILootBoxService>();
    for (const shop::LootBoxConfig& config : chests.GetLootBoxCatalogue()) {
        // The tutorial's chest must not use up an opening of any chest in the catalogue.
        EXPECT_EQ(chests.GetSave(config)->LimitedIndex, 0) << config.Id;
    }
}

}  // namespace
}  // namespace orbika::test
