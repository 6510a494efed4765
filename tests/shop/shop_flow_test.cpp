#include <gmock/gmock.h>

#include <regex>

#include "balance/api/currencies.h"
#include "critical_events/api/crit_event_service_provider.h"
#include "engine/canvas/image.h"
#include "engine/controls/button.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "shop/api/shop_signals.h"
#include "shop/loot_boxes/loot_box_rewards.h"
#include "shop/ui/chest_tiles.h"
#include "shop/ui/purchase_popups.h"
#include "shop/ui/reward_popup.h"
#include "shop/ui/shop_window.h"
#include "support/game_test.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/toasts.h"
#include "ui/api/window_layers.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika::test {
namespace {

using shop::EChestType;

class ShopFlowTest : public GameTest {
protected:
    balance::ICurrency& Currency(const char* id) { return Get<balance::ICurrencyBalance>().GetCurrency(id); }
    const shop::LootBoxConfig& Chest(EChestType type) {
        for (const shop::LootBoxConfig& config : Get<shop::ILootBoxService>().GetLootBoxCatalogue())
            if (config.TypeOfChest == type) return config;
        throw std::out_of_range("no such chest");
    }
    // The cash of the last roll, as the roll's log reports it.
    int RolledCash() {
        const std::string& report = Get<shop::LootBoxRewardLogger>().LastReport();
        std::smatch match;
        static const std::regex cash(R"(Resource type \[SoftCurrency\] amount \[(\d+)\])");
        return std::regex_search(report, match, cash) ? std::stoi(match[1]) : 0;
    }
};

// A quit while the chest's rewards are still being revealed keeps what was paid and what was won, once.
TEST_F(ShopFlowTest, AQuitDuringTheRevealKeepsThePriceAndTheRewardOnce) {
    Boot();
    balance::ICurrency& keys = Currency(balance::KeyACurrency::kId);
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
    EXPECT_EQ(Currency(balance::SoftCurrency::kId).Amount(), cash + won);

    Restart(5);
    EXPECT_EQ(Currency(balance::KeyACurrency::kId).Amount(), 0);
    EXPECT_EQ(Currency(balance::SoftCurrency::kId).Amount(), cash + won);
    EXPECT_EQ(Get<shop::ILootBoxService>().GetSave(Chest(EChestType::Titanium))->LimitedIndex, 1);
    EXPECT_FALSE(FindComponent<shop::LootBoxRewardPopupWindow>());
}

// Neither a fire nor a lesson starts over the shop or over a chest's reveal.
TEST_F(ShopFlowTest, TheShopAndTheRevealHoldBackFiresAndLessons) {
    Boot();
    const auto allowed = [&] {
        const bool fires = Get<critical_events::ICritEventServiceProvider>().IsAdditionalConditionsPassed();
        const bool lessons = Get<tutorial::ITutorialServiceProvider>().IsAdditionalConditionsPassed();
        EXPECT_EQ(fires, lessons);
        return fires && lessons;
    };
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
    Resources::Override("DefaultConfig/GemsCatalogueConfig", R"({"Catalogue": [)" + pack("up", "../../../etc/passwd") +
                                                                 "," + pack("root", "/etc/passwd") + "," +
                                                                 pack("kept", "UI/Shop/gems_pack_2") + "]}");
    Boot();
    Get<shop::OpenShopRequestSignal>().Dispatch({});
    StepSeconds(1.5);
    const auto pictures = [&](const char* tile) {
        std::vector<std::string> paths;
        const Ref<SceneObject> found = FindComponent<shop::ShopWindowView>()->GetObject().FindDescendant(tile);
        for (const Ref<Image>& image : found->GetComponentsInChildren<Image>())
            paths.push_back(image->GetSprite().Path());
        return paths;
    };
    for (const char* tile : {"GemPack0", "GemPack1"}) {
        const std::vector<std::string> paths = pictures(tile);
        EXPECT_THAT(paths, testing::Contains("UI/Icons/ui_icn_hc")) << tile;
        EXPECT_THAT(paths, testing::Not(testing::Contains(testing::HasSubstr("etc/passwd")))) << tile;
    }
    EXPECT_THAT(pictures("GemPack2"), testing::Contains("UI/Shop/gems_pack_2"));
}

// No store sells gems: a tap on a gem pack says so in a toast, which closing the shop withdraws.
TEST_F(ShopFlowTest, AGemPackTellsThatNoStoreSellsIt) {
    Launch();
    Boot();
    std::vector<std::string> toasts;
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
