/*
 * Builds four sample windows out of kit widgets and draws each one offscreen at three screen
 * sizes, to check that it needs few draw calls and that its texts fit. The Add functions fill a
 * given parent with one group of widgets, and the Build functions put together whole windows from
 * fixed sample data, some with their help. The parameterised test builds a window, lets it settle,
 * draws it, saves a picture if asked, checks the counts and destroys it before the next.
 */
#include <cstdlib>

#include "engine/drawing/gpu.h"
#include "engine/drawing/png.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/scene/scene.h"
#include "kit_test_base.h"
#include "platform/desktop/offscreen_context.h"
#include "ui/kit/tab_rows.h"

namespace orbika::test {
namespace {

using kit::ButtonColor;
using ui::ETabType;

void AddButtons(Ui body) {
    const auto newRow = [&] { return body.Child("Buttons").Row(theme::kGap, Anchor::kCenter); };
    const Ui first = newRow();
    kit::Button(first, "Collect").Grow();
    // The badge hangs on the face, the object that shrinks on a press, so it squashes along with
    // the button.
    kit::Badge(kit::Button(first, "Details", ButtonColor::Blue).Grow()->Face()->GetObject(), "3");
    kit::Button(first, "Remove", ButtonColor::Red).Grow();
    const Ui second = newRow();
    kit::PriceButton(second, kit::art::kPlus, "Finish now", ButtonColor::Violet).Grow()->SetText("25");
    kit::VideoButton(second, "Double").Grow();
    const auto dear = kit::PriceButton(second, kit::art::kPlus, "Upgrade").Grow();
    dear->SetText("12.5k");
    // Switched off so that the grey face is drawn as well.
    dear->SetInteractable(false);
    const Ui third = newRow();
    for (const char* sign : {kit::art::kBack, kit::art::kInfo, kit::art::kMinus, kit::art::kNext}) {
        kit::IconButton(third, sign);
    }
    kit::AlertPin(kit::IconButton(third, kit::art::kCheck, ButtonColor::Navy, 128)->Face()->GetObject())->Enable();
    kit::IconButton(third, kit::art::kPlus, ButtonColor::Green, 64);
}

void AddStats(Ui body) {
    const Ui panel = kit::Panel(body).Column(theme::kGapSmall).Pad(theme::kPadding, 28);
    // The value carries a colour tag, which brings rich text into the draw and overflow checks.
    kit::StatRow(panel, kit::art::kInfo, "Production", "120 <color=#8CEB5E>+15</color>");
    kit::Divider(panel);
    kit::StatRow(panel, {}, "Storage", "2,400");
    const auto bar = kit::ProgressBar(panel);
    bar->SetValue(0.7f);
    kit::BarLabel(bar, "7/10");
}

// Mission 0 is complete and can be claimed. Progress drops by 0.2 with each number, so mission 1
// shows 0.8 and mission 4 shows 0.2. The tier repeats after four cards.
void AddMission(Ui list, int number) {
    const Ui card = kit::Card(list).Row(theme::kGap).Pad({24, 24, 24, 32});
    kit::Icon(kit::RarityFrame(card, static_cast<theme::Tier>(number % 4)).Size(140), kit::art::kGlow, 110);
    const Ui middle = card.Child("Middle").Grow().Column(theme::kGapSmall);
    kit::Heading(middle, fmt::format("Mine {} asteroids", number + 2), TextAlign::Left);
    kit::ProgressBar(middle, theme::kAmber, 36)->SetValue(1 - number * 0.2f);
    kit::Button(card, "Claim")->SetInteractable(number == 0);
}

void BuildPopup(Ui screen) {
    const kit::Frame popup = kit::Popup(screen, "Power Module");
    kit::Body(popup.Body, "The reactor keeps the lights on. Assign engineers to get more out of it.");
    AddStats(popup.Body);
    const Ui well = kit::Well(popup.Body).Row(theme::kGap).Pad(theme::kGap);
    kit::Chip(well, kit::art::kPlus, "1.2k");
    kit::ProgressRing(well, 96, theme::kCyan)->SetFillAmount(0.65f);
    well.Spacer();
    kit::Switch(well, true);
    kit::Switch(well, false);
    kit::Slider(popup.Body)->SetValue(0.4f);
    kit::Section(popup.Body, "Actions");
    AddButtons(popup.Body);
    kit::Caption(popup.Body, "Upgrades finish while you are away.");
}

void BuildPage(Ui screen) {
    const kit::Frame page = kit::Page(screen, "Missions");
    // Init activates the first tab, so the row is drawn with a selection.
    kit::TabRow(
        page.Body,
        {{ETabType::ChapterMission, "Chapter"}, {ETabType::DailyMission, "Daily"}, {ETabType::WeeklyMission, "Weekly"}})
        ->Init();
    const kit::Scroll list = kit::ScrollList(page.Body);
    // Thirty cards with frames 140 high run past 4,000 canvas units, far more than is in view, so
    // the draw call limit is also held with rows scrolled out.
    for (int number = 0; number < 30; ++number) AddMission(list.Items, number);
}

void BuildSheet(Ui screen) {
    const kit::Frame sheet = kit::TabbedSheet(screen, "Mining Bay", 1000);
    const auto tabs = kit::ScalableTabRow(
        sheet.Root,
        {{ETabType::ModuleAndEquipment, "Module"}, {ETabType::Crew, "Crew"}, {ETabType::Shuttles, "Shuttles"}});
    tabs->SwitchToTab(ETabType::Crew);
    // The alert goes to the neighbour of the chosen tab, where the pin has to shift to the grown
    // tab's edge.
    tabs->ShowPinAlert(ETabType::ModuleAndEquipment);
    const kit::Scroll grid = kit::ScrollGrid(sheet.Body, 4, {228, 300});
    for (int number = 0; number < 12; ++number) {
        // The remainder keeps the cast within 0 to 3, and twelve cells show each of these tiers
        // three times.
        const Ui frame = kit::RarityFrame(grid.Items, static_cast<theme::Tier>(number % 4));
        kit::Icon(frame, kit::art::kRays, 200).At(Anchor::kCenter, 0, 20);
        kit::Outlined(frame, "Nova").Bottom(56, Edges::All(20));
    }
}

void BuildPlainSheet(Ui screen) {
    const kit::Frame sheet = kit::BottomSheet(screen, "Build", 760);
    const kit::Scroll row = kit::ScrollRow(sheet.Body, 560);
    for (const char* name : {"Power", "Oxygen", "Dormitory", "Canteen"}) {
        const Ui card = kit::Card(row.Items).Size(340, 540).Column(theme::kGapSmall).Pad(theme::kGap);
        kit::Heading(card, name);
        kit::Icon(kit::Well(card).Grow(), kit::art::kRays, 220);
        kit::Amount(card, kit::art::kCheck, "2/3");
        kit::PriceButton(card, kit::art::kPlus)->SetText("450");
    }
}

class KitGalleryTest : public KitTest, public ::testing::WithParamInterface<Vec2i> {};
// A 9 by 16 portrait screen, a narrower and taller one, and one that is wider than it is high.
INSTANTIATE_TEST_SUITE_P(Shapes, KitGalleryTest, ::testing::Values(Vec2i{540, 960}, Vec2i{450, 1000}, Vec2i{900, 700}));

// With ORBIKA_GALLERY set to a folder, the pictures are saved there to be looked at.
TEST_P(KitGalleryTest, EveryKindOfWindowDrawsInFewCallsAndItsTextsFit) {
    const Vec2i size = GetParam();
    TheWorld.SetScreenSize(size);
    // Declared before gpu so that it is destroyed after it: the Gpu is created and released while
    // the context exists.
    platform::OffscreenContext context(size.x, size.y);
    const std::unique_ptr<Gpu> gpu = Gpu::Create();
    // Added once ahead of the windows, so it lies behind them and survives the clean-up in the
    // loop.
    Screen.Picture({}, Color::Hex(0x0E1230));

    const std::pair<const char*, void (*)(Ui)> windows[] = {
        {"popup", BuildPopup}, {"page", BuildPage}, {"tabbed_sheet", BuildSheet}, {"sheet", BuildPlainSheet}};
    for (const auto& [name, build] : windows) {
        const Ui window = Screen.Child(name);
        build(window);
        StepFrames(2);
        Global<RenderPipeline>().Draw(*gpu, size);
        // An unset variable gives null and nothing is written. Otherwise the names come out like
        // popup_540x960.png in that folder.
        if (const char* folder = std::getenv("ORBIKA_GALLERY")) {
            SavePng(gpu->ReadPixels(), fmt::format("{}/{}_{}x{}.png", folder, name, size.x, size.y));
        }
        // A lower bound is needed too, because a window that drew nothing would pass the draw call
        // limit.
        EXPECT_GT(gpu->Stats().Triangles, 300) << name;
        EXPECT_LE(gpu->Stats().DrawCalls, 5) << name;
        for (const Ref<Text>& text : FindComponents<Text>()) EXPECT_FALSE(text->Overflows()) << text->GetText();
        // The text search above is not limited to this window, so the window has to be gone at
        // once or its texts and draw calls would count towards the next.
        window.GetObject().DestroyImmediate();
    }
}

}  // namespace
}  // namespace orbika::test
