/*
 * Plays the shop from outside on a booted game: signals open and close windows, view handlers or
 * presses stand for the player's taps, and balances, texts, open windows and sent events are read
 * back. Game time moves only through the explicit steps, so each opening or tap is followed by a
 * wait before its result is looked up. Two of the tests skip the shop and open the reward popup
 * straight from hand-made options.
 */
#include <gmock/gmock.h>

#include <regex>
#include <sstream>

#include "balance/api/currencies.h"
#include "crew/api/crew_service.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/button.h"
#include "engine/data/numbers.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "platform/files.h"
#include "sdk/consent/consent_data.h"
#include "sdk/consent/popups/gdpr_consent_popup.h"
#include "sdk/files/sdk_files.h"
#include "shop/api/shop_signals.h"
#include "shop/loot_boxes/loot_box_rewards.h"
#include "shop/ui/chest_tiles.h"
#include "shop/ui/purchase_popups.h"
#include "shop/ui/reward_popup.h"
#include "shop/ui/shop_window.h"
#include "support/analytics_journal.h"
#include "support/game_test.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/toasts.h"
#include "ui/api/window_layers.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"
#include "ui/windows/window_manager.h"

namespace orbika::test {
namespace {

using shop::EChestType;

class ShopFlowTest : public GameTest {
protected:
    // Gives a reference to the currency itself, so SetAmount on it changes the balance that the
    // shop spends from. After a restart the currency is looked up again instead of reusing the
    // earlier reference.
    balance::ICurrency& Currency(const char* id) { return Get<balance::ICurrencyBalance>().GetCurrency(id); }
    const shop::LootBoxConfig& Chest(EChestType type) {
        for (const shop::LootBoxConfig& config : Get<shop::ILootBoxService>().GetLootBoxCatalogue())
            if (config.TypeOfChest == type) return config;
        // The result is a reference, so a type that the catalogue lacks has no empty value to
        // return and ends the test by an exception.
        throw std::out_of_range("no such chest");
    }
    void BootWithAnalytics() { test::BootWithAnalytics(*this); }
    std::vector<std::string> Sent(const std::string& event) { return SentEvents(*this, event); }
    // Goes through the shop window as a player would: it opens the shop, waits for it, taps the
    // chest's tile and waits for the popup. The shop and the tile are used without a check; the
    // popup is returned as found, so it may be null and is the caller's to assert.
    Ref<shop::PurchaseConfirmationPopupWindow> OpenChest(const char* tile) {
        Get<shop::OpenShopRequestSignal>().Dispatch({});
        StepSeconds(1.5);
        FindComponent<shop::ShopWindowView>()
            ->GetObject()
            .FindDescendant(tile)
            ->GetComponentInChildren<shop::LootBoxView>()
            ->OnLootBoxClickHandler();
        StepSeconds(1);
        return FindComponent<shop::PurchaseConfirmationPopupWindow>();
    }
    // The texts under a part, joined by "|".
    static std::string Shown(SceneObject& object, std::string_view name) {
        // A missing part and a part without texts both give an empty string, so a comparison with
        // the expected text fails in either case without a crash.
        const Ref<SceneObject> found = object.FindDescendant(name);
        std::string shown;
        for (const Ref<Text>& text : found ? found->GetComponentsInChildren<Text>() : std::vector<Ref<Text>>{})
            shown += (shown.empty() ? "" : "|") + text->PlainText();
        return shown;
    }

    // The cash of the last roll, as the roll's log reports it.
    int RolledCash() {
        const std::string& report = Get<shop::LootBoxRewardLogger>().LastReport();
        std::smatch match;
        static const std::regex cash(R"(Resource type \[SoftCurrency\] amount \[(\d+)\])");
        // Takes the first cash line of the report: "Resource type [SoftCurrency] amount [250]"
        // gives 250. A report without one gives 0, which the caller rules out by expecting more
        // than 0.
        return std::regex_search(report, match, cash) ? std::stoi(match[1]) : 0;
    }
};

// A quit while the chest's rewards are still being revealed keeps what was paid and what was won, once.
TEST_F(ShopFlowTest, AQuitDuringTheRevealKeepsThePriceAndTheRewardOnce) {
    Boot();
    balance::ICurrency& keys = Currency(balance::KeyACurrency::kId);
    // One key pays for one try, so a balance of 0 at the end means that the key was taken.
    keys.SetAmount(1);
    const double cash = Currency(balance::SoftCurrency::kId).Amount();

    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    const Ref<SceneObject> tile = FindComponent<shop::ShopWindowView>()->GetObject().FindDescendant("TitaniumChest");
    ASSERT_TRUE(tile);
    tile->GetComponentInChildren<shop::LootBoxView>()->OnLootBoxClickHandler();
    StepSeconds(1);
    const Ref<shop::PurchaseConfirmationPopupWindow> confirmation =
        FindComponent<shop::PurchaseConfirmationPopupWindow>();
    ASSERT_TRUE(confirmation);
    confirmation->OnSingleTry();
    // A second press while the first is under way pays nothing more.
    confirmation->OnSingleTry();
    StepSeconds(1);
    ASSERT_TRUE(FindComponent<shop::LootBoxRewardPopupWindow>());
    EXPECT_EQ(keys.Amount(), 0);
    const int won = RolledCash();
    EXPECT_GT(won, 0);
    // The reward is in the balance while the popup is still revealing it, so the quit below has
    // nothing left to hand out. A second roll would show here too, as the report covers only the
    // last roll and the cash would exceed its amount.
    EXPECT_EQ(Currency(balance::SoftCurrency::kId).Amount(), cash + won);

    Restart(5);
    EXPECT_EQ(Currency(balance::KeyACurrency::kId).Amount(), 0);
    EXPECT_EQ(Currency(balance::SoftCurrency::kId).Amount(), cash + won);
    // The opening is counted once and the count is saved, so neither the second press nor the
    // restart adds to it.
    EXPECT_EQ(Get<shop::ILootBoxService>().GetSave(Chest(EChestType::Titanium))->LimitedIndex, 1);
    EXPECT_FALSE(FindComponent<shop::LootBoxRewardPopupWindow>());
}

// Neither a fire nor a lesson starts over the shop or over a chest's reveal.
TEST_F(ShopFlowTest, TheShopAndTheRevealHoldBackFiresAndLessons) {
    Boot();
    // Folds both conditions into one answer and fails the test whenever they differ, so a false
    // result cannot hide that only one of them is held back.
    const auto allowed = [&] {
        const bool fires = Get<critical_events::ICritEventServiceProvider>().IsAdditionalConditionsPassed();
        const bool lessons = Get<tutorial::ITutorialServiceProvider>().IsAdditionalConditionsPassed();
        EXPECT_EQ(fires, lessons);
        return fires && lessons;
    };
    // Both must be open to begin with, or the refusals below would prove nothing about the shop.
    ASSERT_TRUE(allowed());
    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    EXPECT_FALSE(allowed());

    FindComponent<shop::ShopWindowView>()
        ->GetObject()
        .FindDescendant("FreeChest")
        ->GetComponentInChildren<shop::LootBoxView>()
        ->OnLootBoxClickHandler();
    StepSeconds(1);
    FindComponent<shop::PurchaseConfirmationPopupWindow>()->OnFreeTry();
    StepSeconds(1);
    ASSERT_TRUE(FindComponent<shop::LootBoxRewardPopupWindow>());
    // The shop has made way for the reveal, so the refusal that follows comes from the reveal
    // alone.
    EXPECT_FALSE(FindComponent<shop::ShopWindowView>());
    EXPECT_FALSE(allowed());

    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::All);
    StepSeconds(1);
    EXPECT_TRUE(allowed());
}

// The gem packs' pictures come from the tuning, which may name any path: only the packaged pictures are shown.
TEST_F(ShopFlowTest, AGemPackPictureOutsideThePackagedAssetsIsNotLoaded) {
    const auto pack = [](const char* id, const char* icon) {
        return std::string(R"({"ProductId": ")") + id + R"(", "ResourceIconPath": ")" + icon +
               R"(", "Payouts": [{"Type": 1, "SubType": "hard", "Amount": 5}]})";
    };
    Launch();
    // The catalogue is replaced after Launch and before Boot, so that the shop comes up with these
    // three packs. Two paths lead out of the assets, one by climbing and one from the root; the
    // third is a packaged picture.
    Resources::Override("DefaultConfig/GemsCatalogueConfig", R"({"Catalogue": [)" + pack("up", "../../../etc/passwd") +
                                                                 "," + pack("root", "/etc/passwd") + "," +
                                                                 pack("kept", "UI/Shop/gems_pack_2") + "]}");
    Boot();
    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    // Collects the sprite path of every image under a tile, background and decoration included,
    // which is why the checks look for a path among them and not for an exact list.
    const auto pictures = [&](const char* tile) {
        std::vector<std::string> paths;
        const Ref<SceneObject> found = FindComponent<shop::ShopWindowView>()->GetObject().FindDescendant(tile);
        for (const Ref<Image>& image : found->GetComponentsInChildren<Image>())
            paths.push_back(image->GetSprite().Path());
        return paths;
    };
    // Tiles are numbered in catalogue order, so these are "up" and "root". Both must show the
    // stock gem icon, and no image of theirs may carry the refused path.
    for (const char* tile : {"GemPack0", "GemPack1"}) {
        const std::vector<std::string> paths = pictures(tile);
        EXPECT_THAT(paths, testing::Contains("UI/Icons/ui_icn_hc")) << tile;
        EXPECT_THAT(paths, testing::Not(testing::Contains(testing::HasSubstr("etc/passwd")))) << tile;
    }
    // The control case: a packaged path from the same catalogue is used, so the stock icon is not
    // simply given to every pack.
    EXPECT_THAT(pictures("GemPack2"), testing::Contains("UI/Shop/gems_pack_2"));
}

// Counts of keys and gems past the largest int are shown and spent as they are: ten chests for ten of ten billion keys,
// and the gems left after a purchase are reported whole.
TEST_F(ShopFlowTest, CountsPastTheLargestIntAreShownAndSentAsTheyAre) {
    BootWithAnalytics();
    // 1e10 is well past 2147483647, the largest 32-bit int, yet a double holds it exactly, so the
    // later comparison with 1e10 - 10 needs no tolerance.
    Currency(balance::KeyBCurrency::kId).SetAmount(1e10);
    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    SceneObject& shop = FindComponent<shop::ShopWindowView>()->GetObject();
    EXPECT_EQ(Shown(shop, "GoldChest"), "Gold Chest|10G/1");
    // OpenChest opens the shop itself, so the one opened for reading the tile is closed first.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::All);
    StepSeconds(1);

    Ref<shop::PurchaseConfirmationPopupWindow> confirmation = OpenChest("GoldChest");
    ASSERT_TRUE(confirmation);
    SceneObject& popup = confirmation->GetObject();
    EXPECT_EQ(Shown(popup, "Keys"), "Your keys|10G");
    EXPECT_EQ(Shown(popup, "BuyTen"), "Open 10|10");
    // Kept to show that the ten tries are paid in keys alone: the keys drop by 10 and the gems
    // stay the same.
    const double gems = Currency("hard").Amount();
    confirmation->TryValidateMultiplePurchase();
    StepSeconds(1);
    EXPECT_FALSE(FindComponent<shop::ConfirmMultiplePurchasePopupView>()) << "ten keys pay without asking";
    ASSERT_TRUE(FindComponent<shop::LootBoxRewardPopupWindow>());
    EXPECT_EQ(Currency(balance::KeyBCurrency::kId).Amount(), 1e10 - 10);
    EXPECT_EQ(Currency("hard").Amount(), gems);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::All);
    StepSeconds(1);

    // Without keys of this kind the single try is paid in gems, which the check that fewer than
    // 1e10 are left confirms.
    Currency(balance::KeyACurrency::kId).SetAmount(0);
    Currency("hard").SetAmount(1e10);
    confirmation = OpenChest("TitaniumChest");
    confirmation->OnSingleTry();
    StepSeconds(1);
    const double left = Currency("hard").Amount();
    ASSERT_LT(left, 1e10);
    const std::vector<std::string> purchases = Sent("lootbox_purchased");
    ASSERT_FALSE(purchases.empty());
    // The event must carry the balance after the price was taken. The last event is read because
    // the ten tries before this may have sent their own.
    EXPECT_THAT(purchases.back(), testing::HasSubstr("\"currency_balance\":" + ToString(left))) << purchases.back();
}

// The reveal counts a key balance past any whole type up as the number that it is.
TEST_F(ShopFlowTest, TheRevealShowsAKeyBalancePastAnyWholeType) {
    Boot();
    // Far beyond a 64-bit integer but still within a double. Adding the one key of the reward does
    // not change a number this large, so the text is the same before and after it.
    Currency(balance::KeyACurrency::kId).SetAmount(9e307);
    auto options = std::make_shared<shop::LootBoxRewardPopupOptions>();
    options->ChestType = EChestType::Gold;
    options->Rewards.push_back({.ResourceRewards = {{shop::EResourceRewardType::TitaniumKeys, 1}}});
    Get<ui::OpenWindowSignal>().Open<shop::LootBoxRewardPopupWindow>({.WindowOptions = options});
    StepSeconds(4);
    const Ref<shop::LootBoxRewardPopupWindow> reveal = FindComponent<shop::LootBoxRewardPopupWindow>();
    ASSERT_TRUE(reveal);
    EXPECT_THAT(Shown(reveal->GetObject(), "KeyCard"), testing::HasSubstr("9E+307"));
}

// A member met for the first time whose cards fill the next rank at once is marked both new and ready to rank up, and
// the player can read both marks.
TEST_F(ShopFlowTest, ANewMemberWhoseCardsFillARankShowsBothMarks) {
    Boot();
    // No chest is rolled here, so the cards are credited by hand; the options then tell the popup
    // of the same three cards.
    Get<crew::ICrewServiceCardsProvider>().AddCards("041", 3);
    auto options = std::make_shared<shop::LootBoxRewardPopupOptions>();
    options->ChestType = EChestType::Gold;
    options->Rewards.push_back(
        {.CrewCardsRewards = {{.Id = "041", .Rarity = crew::RarityType::Epic, .CardsCount = 3}}});
    Get<ui::OpenWindowSignal>().Open<shop::LootBoxRewardPopupWindow>({.WindowOptions = options});
    StepSeconds(4);
    const Ref<shop::LootBoxRewardPopupWindow> reveal = FindComponent<shop::LootBoxRewardPopupWindow>();
    ASSERT_TRUE(reveal);
    const Ref<SceneObject> card = reveal->GetObject().FindDescendant("CrewCard");
    ASSERT_TRUE(card);
    std::optional<Rect> isNew, upgrade;
    for (const Ref<Text>& text : card->GetComponentsInChildren<Text>()) {
        // A mark can be in the card's tree and still be hidden, so only labels that are active
        // count; one not found leaves its rectangle empty and fails the assertion below.
        if (!text->GetObject().IsActiveInHierarchy()) continue;
        const RectTransform* place = RectTransform::Find(text->GetObject());
        if (text->PlainText() == "NEW") isNew = place->ScreenRect();
        if (text->PlainText() == "Upgrade!") upgrade = place->ScreenRect();
    }
    ASSERT_TRUE(isNew && upgrade) << Shown(*card, "Body");
    // The overlap of two rectangles runs from the larger of their minimums to the smaller of their
    // maximums, and exists only if it has a width and a height. Marks spanning 0 to 10 and 10 to
    // 20 across give low 10 and high 10, so touching edges pass.
    const Vec2 low = glm::max(isNew->Min, upgrade->Min);
    const Vec2 high = glm::min(isNew->Max, upgrade->Max);
    EXPECT_FALSE(low.x < high.x && low.y < high.y) << "the marks lie on each other";
}

// A tap on the dark around the chest's popup closes it with the answer of its close button.
TEST_F(ShopFlowTest, ATapAroundTheChestPopupIsAClose) {
    BootWithAnalytics();
    ASSERT_TRUE(OpenChest("TitaniumChest"));
    StepSeconds(1);
    Ref<ui::ShadingUI> around;
    // More than one window layer can have a shade, so the one wanted is told by the layer of the
    // window manager above it, the layer of the chest's popup.
    for (const Ref<ui::ShadingUI>& shading : FindComponents<ui::ShadingUI>()) {
        const auto manager = shading->GetObject().GetComponentInParent<ui::BaseWindowManager>();
        if (manager && manager->WindowLayer() == ui::WindowLayers::NotificationPopUp) around = shading;
    }
    ASSERT_TRUE(around);
    // A press and a lift on the shade itself, not a call to the popup, so the way from the touch
    // to the close is tested as well.
    PressOn(around->GetObject());
    Lift();
    StepSeconds(1);
    EXPECT_FALSE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<shop::PurchaseConfirmationPopupWindow>()));
    EXPECT_FALSE(Logs.Contains("Result is null"));
    const std::vector<std::string> closes = Sent("popup_close");
    ASSERT_FALSE(closes.empty());
    EXPECT_THAT(closes.back(), testing::HasSubstr("\"result\":\"close\"")) << closes.back();
}

// No store sells gems: a tap on a gem pack says so in a toast, which closing the shop withdraws.
TEST_F(ShopFlowTest, AGemPackTellsThatNoStoreSellsIt) {
    Launch();
    Boot();
    std::vector<std::string> toasts;
    // Listening starts before Boot, so the list also catches toasts from the start and from the
    // opening of the shop. Exactly one message at the end means that the tap alone raised it.
    Get<ui::ShowNotificationSignal>().AddListener(this,
                                                  [&](const ui::ToastPtr& toast) { toasts.push_back(toast->Message); });
    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    const double gems = Currency("hard").Amount();
    const Ref<SceneObject> pack = FindComponent<shop::ShopWindowView>()->GetObject().FindDescendant("GemPack0");
    ASSERT_TRUE(pack && pack->IsActiveInHierarchy());
    pack->GetComponentInChildren<Button>()->OnClick.Invoke();
    StepSeconds(1);
    const std::string message = "Gem packs are not on sale in this version.";
    EXPECT_EQ(toasts, std::vector<std::string>{message});
    // The signal tells only that a toast was asked for; this looks for its text among the active
    // labels, to see it appear and later go.
    const auto shown = [&] {
        for (const Ref<Text>& text : FindComponents<Text>())
            if (text->GetObject().IsActiveInHierarchy() && text->GetText() == message) return true;
        return false;
    };
    EXPECT_TRUE(shown());
    EXPECT_DOUBLE_EQ(Currency("hard").Amount(), gems);

    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::All);
    StepSeconds(2);
    EXPECT_FALSE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<shop::ShopWindowView>()));
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace orbika::test
