#include <algorithm>
#include <limits>
#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/controls/slider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "resources/api/station_resources.h"
#include "resources/ui/control_panel.h"
#include "resources/ui/gauges.h"
#include "support/game_test.h"
#include "ui/api/window_services.h"
#include "ui/kit/theme.h"

namespace orbika::resources {
namespace {

class ResourceWindowsTest : public test::GameTest {
protected:
    void SetUp() override { Boot(); }

    // The texts, rows and buttons of a window keep the window's padding from its edges.
    template <class Window>
    void ExpectContentOffTheEdges(float frameWidth, size_t parts);
};

template <class Window>
void ResourceWindowsTest::ExpectContentOffTheEdges(float frameWidth, size_t parts) {
    SCOPED_TRACE(TypeId::Of<Window>().Name());
    Get<ui::OpenWindowSignal>().Open<Window>({});
    StepSeconds(1);
    const Ref<Window> window = FindComponent<Window>();
    ASSERT_TRUE(window && window->IsActiveAndEnabled());
    const Ref<SceneObject> frame = window->GetObject().Find("Popup");
    const Ref<SceneObject> body = frame ? frame->Find("Body") : nullptr;
    ASSERT_TRUE(body);
    const Rect outer = frame->GetComponent<RectTransform>()->ScreenRect();
    const float margin = outer.Width() * theme::kPadding / frameWidth - 0.5f;
    for (SceneObject* child : body->Children()) {
        const Rect inner = child->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(inner.Min.x - outer.Min.x, margin) << child->Name();
        EXPECT_GE(outer.Max.x - inner.Max.x, margin) << child->Name();
    }
    EXPECT_EQ(body->Children().size(), parts);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
}

TEST_F(ResourceWindowsTest, TheLowPowerPopupAndTheControlPanelKeepTheirContentOffTheEdges) {
    ExpectContentOffTheEdges<LowPowerPopup>(820, 3);
    ExpectContentOffTheEdges<ControlPanelView>(theme::kPopupWidth, 5);
}

// The HUD's bar and the control panel's come to each change of the stock a moment after it, also while changes keep
// coming closer together than that moment, as the consumers' requests do, where each change began the moment again
// and the bars stood still until the changes paused: a full store read 0/300 for seconds after it was filled.
TEST_F(ResourceWindowsTest, TheBarsFollowAStockThatKeepsChanging) {
    AStationResource& power = *Get<IStationResourceStorage>().GetStationResource<PowerStationResource>();
    IStationResourceManager& manager = Get<IStationResourceManager>();
    manager.Withdraw(power, power.Amount);
    Get<ui::OpenWindowSignal>().Open<ControlPanelView>({});
    StepSeconds(3);
    const Ref<PowerProgressbarView> hud = FindComponent<PowerProgressbarView>();
    const Ref<ControlPanelPowerView> row = FindComponent<ControlPanelPowerView>();
    ASSERT_TRUE(hud && row);
    const Ref<Slider> panel = row->GetObject().GetComponentInChildren<Slider>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(hud->ShownAmount(), 0);
    ASSERT_EQ(panel->Value(), 0);

    manager.InstantDeposit(power, power.MaxAmount);
    const float room = power.MaxAmount;
    for (int change = 0; change < 10; ++change) {
        StepSeconds(0.4);
        manager.Withdraw(power, 1);
    }
    EXPECT_NEAR(hud->ShownAmount(), power.Amount, room * 0.05f);
    EXPECT_NEAR(panel->Value(), power.ShareOf(power.Amount), 0.05f);

    // Once the changes pause, both stand at the stock.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(hud->ShownAmount(), power.Amount);
    EXPECT_FLOAT_EQ(panel->Value(), power.ShareOf(power.Amount));
}

// A stock and its room read in full below a million, as the bars always have, and shortened as the wallet is from there
// on, on the HUD and the control panel alike: a room past an int, as a published battery of 10^12 gives, read
// 2147483647 and ran out of its box.
TEST_F(ResourceWindowsTest, AStockOrARoomPastAMillionReadsShortened) {
    EXPECT_EQ(StockText(2420, 9720), "2420/9720");
    EXPECT_EQ(StockText(0, 999999), "0/999999");
    EXPECT_EQ(StockText(9720, 3e12f), "9720/3T");
    EXPECT_EQ(StockText(2.5e9f, 2.5e9f), "2.5G/2.5G");
    // A float's figures past the six that it holds tell nothing: a room of a trillion reads so, where the float nearest
    // it, a little less, read "999.9G", and a stock short of its room still reads short.
    EXPECT_EQ(StockText(280, 1e12f), "280/1T");
    EXPECT_EQ(StockText(2.9999e9f, 3e9f), "2.9G/3G");
    EXPECT_EQ(StockText(std::numeric_limits<float>::quiet_NaN(), 0), "0/0");

    AStationResource& power = *Get<IStationResourceStorage>().GetStationResource<PowerStationResource>();
    Get<IStationResourceManager>().IncreaseMaxAmountBy(&power, 3e12f);
    StepFrames(1);
    // The room that came is told as the room is, where it read "+2147483647".
    EXPECT_TRUE(std::ranges::any_of(FindComponents<Text>(), [](const Ref<Text>& text) {
        return text->GetText() == "+3T";
    })) << "the HUD's word of the room that came";
    Get<ui::OpenWindowSignal>().Open<ControlPanelView>({});
    StepSeconds(3);
    const std::string shown = StockText(power.Amount, power.MaxAmount);
    ASSERT_THAT(shown, testing::EndsWith("/3T"));
    int bars = 0;
    for (const Ref<Text>& text : FindComponents<Text>()) {
        EXPECT_EQ(text->GetText().find("2147483647"), std::string::npos);
        bars += text->GetText() == shown;
    }
    EXPECT_EQ(bars, 2) << "the HUD's bar and the control panel's";
}

// A rate past an int reads on the control panel as the stock does, where a published power use of 3e9 a minute read
// "-2147483647/min".
TEST_F(ResourceWindowsTest, ARatePastAnIntReadsShortenedOnTheControlPanel) {
    const std::string path = "Config/Modules/CommandModuleConfig";
    Json config = Json::Parse(*Resources::LoadText(path));
    Json abilities = Json::Array();
    for (Json ability : config["Abilities"].Items()) {
        Json values = Json::Array();
        for (Json value : ability["RawAbilities"].Items()) {
            value.Set("Value", Json(3e9 * value["Level"].AsInt()));
            values.Add(std::move(value));
        }
        ability.Set("RawAbilities", values);
        abilities.Add(std::move(ability));
    }
    config.Set("Abilities", abilities);
    Publish("CommandModuleConfig", config);
    Restart();
    StepSeconds(1);
    Get<ui::OpenWindowSignal>().Open<ControlPanelView>({});
    StepSeconds(3);
    EXPECT_TRUE(std::ranges::any_of(FindComponents<Text>(),
                                    [](const Ref<Text>& text) { return text->GetText() == "-3G/min"; }));
}

}  // namespace
}  // namespace orbika::resources
