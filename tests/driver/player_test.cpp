#include "driver/player.h"
#include "driver/promise.h"

#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "driver/rig.h"
#include "engine/canvas/atlas.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/controls/input_field.h"
#include "engine/controls/scroll_view.h"
#include "engine/injection/context.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "resources/api/station_resources.h"

namespace orbika::driver {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Plays scripts on a page of the test's own, which lies over whatever the game shows.
class Driver : public testing::Test, public Object {
protected:
    static constexpr int kAboveEverything = 100'000;

    ~Driver() override { Expire(); }

    static Ui MakePage() {
        SceneObject& page = SceneObject::Create("Test page");
        page.KeepAcrossScenes();
        return MakeScreenCanvas(page, kAboveEverything).Child("Sheet").Background({}, Color::Black());
    }

    Ui AddButton(Ui parent, const std::string& name, const std::string& label) {
        const Ui button = parent.Child(name).Background({}).Size(400, 150);
        button.Add<Button>()->OnClick.Add(this, [this, label] { _clicked.push_back(label); });
        button.Child("Label").Add<Text>(label);
        return button;
    }

    // What it printed about its failure; empty when all went well.
    std::string Play(const std::string& text) {
        std::istringstream input("wait 0.05\n" + text);
        testing::internal::CaptureStderr();
        const int status = driver::Play(ParseScript(input, "script"), _rig);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, report.empty() ? 0 : kStepFailed) << report;
        return report;
    }

    // Where the step promise keeps what an action showed.
    std::string PromiseFile() const { return _scratch.Path() + "/promise"; }

    platform::TemporaryFolder _scratch;
    Rig _rig{Options{.PromiseFile = PromiseFile()}};
    Ui _page = MakePage();
    std::vector<std::string> _clicked;
};

TEST_F(Driver, TapsTargetsByPathLabelOrdinalAndPlace) {
    AddButton(_page, "Offer", "Zap twice").At(Anchor::kTop);
    AddButton(_page, "Offer", "Zap").At(Anchor::kBottom);

    EXPECT_EQ(Play("tap Test_page/Sheet/Offer\ntap \"Zap\"\ntap Sheet/Offer[2]\ntap-at 270 10\ntap-if eet/Offer"), "");
    EXPECT_THAT(_clicked, ElementsAre("Zap twice", "Zap", "Zap", "Zap twice"));
}

TEST_F(Driver, ATapFailsWhereAFingerWouldMiss) {
    AddButton(_page, "Under", "under").At(Anchor::kCenter);
    _page.Child("Lid").Background({}).Size(600);
    AddButton(_page, "Outside", "outside").At(Anchor::kCenter, 5000, 0);
    AddButton(_page, "Faded", "faded").At(Anchor::kTop).Add<CanvasGroup>()->SetAlpha(0);

    EXPECT_THAT(Play("tap Under"), HasSubstr("script:2: tap Under: Test_page/Sheet/Lid would take the tap"));
    EXPECT_THAT(Play("tap Outside"), HasSubstr("off screen"));
    EXPECT_THAT(Play("until Faded 0.1"), HasSubstr("did not appear"));
    EXPECT_EQ(Play("expect Under\nexpect-no Outside\nexpect-no \"faded\""), "");
    EXPECT_TRUE(_clicked.empty());
}

TEST_F(Driver, TapsAtAShareOfAWindowOfAnySizeAndDrawsAtThatSize) {
    AddButton(_page, "Low", "low").At(Anchor::kBottom);
    const platform::TemporaryFolder folder;
    const platform::Files files(folder.Path());

    for (const std::string size : {"540x960", "1080x1920", "900x700"}) {
        EXPECT_EQ(Play("resize " + size + "\ntap-at 50% 97%\nshot " + folder.Path() + "/" + size + ".png"), "");
        const std::string png = files.Read(size + ".png").value_or("");
        ASSERT_GE(png.size(), 24u);
        const auto word = [&png](int at) {
            return (std::uint8_t(png[at]) << 24) | (std::uint8_t(png[at + 1]) << 16) |
                   (std::uint8_t(png[at + 2]) << 8) | std::uint8_t(png[at + 3]);
        };
        EXPECT_EQ(fmt::format("{}x{}", word(16), word(20)), size);
    }
    EXPECT_THAT(_clicked, ElementsAre("low", "low", "low"));
    EXPECT_THAT(Play("tap-at 50% 101%"), HasSubstr("outside the window"));
    EXPECT_EQ(World::Current().ScreenSize(), Vec2(900, 700));
}

TEST_F(Driver, RevealsARowOfAListAndTypes) {
    const Ui list = _page.Child("List").Background({}).Size(600).Clip();
    const Ui rows = list.Child("Rows").Top(0).Pivot(Anchor::kTop).Column().FitHeight();
    list.Add<ScrollView>(rows);
    for (int row = 1; row <= 10; ++row) AddButton(rows, "Line", std::to_string(row));
    const Ui field = _page.Child("Entry").Background({}).Top(150);
    field.Add<InputField>(field.Child("Label").Add<Text>());

    EXPECT_EQ(Play("expect-no Rows/Line[9]\nreveal Rows/Line[9]\ntap-when Rows/Line[9]"), "");
    EXPECT_THAT(_clicked, ElementsAre("9"));
    EXPECT_EQ(Play("tap Sheet/Entry\ntype \"Zed 7\"\nexpect \"Zed 7\""), "");
}

TEST_F(Driver, APinchEndsWithTheFingersThatMuchFurtherApart) {
    std::vector<float> spans;
    World::Current().On(Phase::Update).Add(this, [&] {
        const auto touches = Input::Current().Touches();
        if (touches.size() == 2) spans.push_back(glm::distance(touches[0].Position, touches[1].Position));
    });
    EXPECT_EQ(Play("pinch -100"), "");
    ASSERT_FALSE(spans.empty());
    EXPECT_NEAR(spans.back() - spans.front(), -100, 0.01);
}

TEST_F(Driver, TheMonkeySparesDestructiveEntries) {
    const Ui console = _page.Child("CheatPage");
    AddButton(console, "Entry", "Add gems").At(Anchor::kTop);
    AddButton(console, "Entry", "Delete all saves").At(Anchor::kBottom);

    EXPECT_EQ(Play("monkey 8"), "");
    EXPECT_THAT(_clicked, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each("Add gems")));
}

TEST_F(Driver, AnEscapedExceptionOrAContentFaultFailsItsStep) {
    World::Current().Post({this, [] { throw std::runtime_error("boom"); }}, 0.2);
    EXPECT_THAT(Play("wait 1"), HasSubstr("script:2: wait 1: Exception in a posted action: boom"));
    World::Current().Post({this, [] { Log::Fault("no such icon"); }}, 0.2);
    EXPECT_THAT(Play("wait 1"), HasSubstr("wait 1: no such icon"));
}

TEST_F(Driver, AShotWaitsForEveryPortraitOfTheWindow) {
    const Ui grid = _page.Child("Portraits").Grid(3, {300, 300}, 10).Fit().At(Anchor::kCenter);
    for (const char* module : {"command", "power", "oxygen", "dormitory", "mining", "food", "hygiene", "social"}) {
        grid.Picture(Sprite::Find(fmt::format("Models/Modules/{} level=1", module)));
    }
    const platform::TemporaryFolder folder;
    const Atlas& atlas = Global<Atlas>();

    const int64_t before = atlas.SlowDrawWaits();
    EXPECT_EQ(Play("shot " + folder.Path() + "/first.png"), "");
    EXPECT_GT(atlas.SlowDrawWaits(), before) << "more portraits than a frame draws";
    // Drawn again in the same frame, whose allowance is spent, nothing is left to wait for.
    const int64_t settled = atlas.SlowDrawWaits();
    _rig.SaveShot(folder.Path() + "/second.png");
    EXPECT_EQ(atlas.SlowDrawWaits(), settled);
}

// The frames outrun the writer, here on a disk that takes a fiftieth of a second for each step of a landing: `land`
// waits until the writer has landed what they saved.
TEST_F(Driver, LandWaitsUntilTheWriterHasLandedWhatTheFramesSaved) {
    EXPECT_EQ(Play("boot"), "");
    platform::Files& files = _rig.Host().Files();
    // The writer is still while the slow disk is put in.
    files.WaitForWrites();
    files.SetBeforeEachLandingStep([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    const std::uint64_t group = files.WriteBehind("slow", "saved");
    files.CommitBehind();
    EXPECT_EQ(Play("land"), "");
    EXPECT_TRUE(files.HasLanded(group));
}

TEST_F(Driver, AbsencesAndRestartsRaiseTheLifeCycleAndMoveTheClock) {
    std::vector<std::string> events;
    World& world = World::Current();
    world.OnFocus.Add(this, [&](bool focus) { events.push_back(focus ? "focus" : "blur"); });
    world.OnPause.Add(this, [&](bool paused) { events.push_back(paused ? "pause" : "resume"); });
    world.OnQuit.Add(this, [&] { CurrentHost().Files().Write("farewell", "saved"); });
    const std::int64_t start = _rig.Host().Clock().UtcTicks();

    EXPECT_EQ(Play("away 100\nrestart 1000"), "");
    EXPECT_THAT(events, ElementsAre("blur", "pause", "resume", "focus", "blur", "pause"));
    EXPECT_EQ(_rig.Host().Files().Read("farewell"), "saved");
    EXPECT_EQ((_rig.Host().Clock().UtcTicks() - start) / platform::kTicksPerSecond, 1100);
}

// A restart lets time pass on the machine's boot, which goes on; its calendar moves alone when told to, and a reboot
// begins a boot of its own.
TEST_F(Driver, ARestartTellsTimeThatPassesFromAClockMovedAndFromAReboot) {
    const auto wallSeconds = [this] { return _rig.Host().Clock().UtcTicks() / platform::kTicksPerSecond; };
    const platform::BootTime boot = _rig.Host().Clock().SinceBoot();
    const std::int64_t start = wallSeconds();

    EXPECT_EQ(Play("restart 1000\nrestart clock -400"), "");
    platform::BootTime now = _rig.Host().Clock().SinceBoot();
    EXPECT_EQ(now.Id, boot.Id);
    EXPECT_NEAR(now.Seconds - boot.Seconds, 1000, 1);
    EXPECT_EQ(wallSeconds() - start, 600);

    EXPECT_EQ(Play("reboot 60 clock 40"), "");
    now = _rig.Host().Clock().SinceBoot();
    EXPECT_NE(now.Id, boot.Id);
    EXPECT_LT(now.Seconds, boot.Seconds + 1000);
    EXPECT_EQ(wallSeconds() - start, 700);
}

// A suspend lets every clock move on with no frame between, as a machine asleep with the game in view, and the frame in
// which it wakes is a leave and a return; the calendar moved alone is neither.
TEST_F(Driver, ASuspendMovesEveryClockAndWakesAsAReturn) {
    std::vector<std::string> events;
    World& world = World::Current();
    world.OnFocus.Add(this, [&](bool focus) { events.push_back(focus ? "focus" : "blur"); });
    world.OnPause.Add(this, [&](bool paused) { events.push_back(paused ? "pause" : "resume"); });
    const platform::ManualClock& clock = _rig.Host().Clock();
    const double boot = clock.SinceBoot().Seconds;
    const double monotonic = clock.Monotonic();
    const std::int64_t wall = clock.UtcTicks();

    EXPECT_EQ(Play("clock 600\nwait 1"), "");
    EXPECT_THAT(events, ElementsAre());
    EXPECT_EQ(Play("suspend 28800"), "");
    EXPECT_THAT(events, ElementsAre("blur", "pause", "resume", "focus"));
    EXPECT_NEAR(clock.SinceBoot().Seconds - boot, 28801.1, 0.1);
    EXPECT_NEAR(clock.Monotonic() - monotonic, 28801.1, 0.1);
    EXPECT_NEAR(static_cast<double>(clock.UtcTicks() - wall) / platform::kTicksPerSecond, 29401.1, 0.1);
}

// A zone named as the machine names it keeps its summer time, before and after a restart, and a fixed offset after it
// holds at every moment; a name that the machine does not know is a fault of the script.
TEST_F(Driver, ANamedZoneKeepsItsSummerTimeAlsoAfterARestart) {
    const char* before = std::getenv("TZ");
    const std::string kept = before ? before : "";
    const auto hoursAhead = [this](std::int64_t utcTicks) {
        return static_cast<double>(_rig.Host().Clock().LocalOffsetTicksAt(utcTicks)) / platform::kTicksPerSecond / 3600;
    };
    const std::int64_t winter = _rig.Host().Clock().UtcTicks();
    const std::int64_t summer = winter + std::int64_t{180} * 86400 * platform::kTicksPerSecond;

    EXPECT_EQ(Play("time-zone Europe/Berlin"), "");
    EXPECT_EQ(hoursAhead(winter), 1);
    EXPECT_EQ(hoursAhead(summer), 2);
    EXPECT_EQ(Play("restart 10"), "");
    EXPECT_EQ(hoursAhead(winter), 1);
    EXPECT_EQ(hoursAhead(summer), 2);
    EXPECT_EQ(Play("time-zone -5"), "");
    EXPECT_EQ(hoursAhead(winter), -5);
    EXPECT_EQ(hoursAhead(summer), -5);

    std::istringstream unknown("time-zone Atlantis/Capital\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver::Play(ParseScript(unknown, "script"), _rig), kBadUsage);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Atlantis/Capital"));
    if (before) {
        setenv("TZ", kept.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

// Overwrites the stack below the caller, where the frames of the calls it made before lay.
[[gnu::noinline]] void OverwriteTheStack() {
    std::array<std::uint8_t, 256 * 1024> junk;
    junk.fill(0xa5);
    // So that the filling is not left out as a store that nothing reads.
    asm volatile("" : : "r"(junk.data()) : "memory");
}

// The game goes on after the script's end until the kill comes, and the promise keeps telling what changes meanwhile,
// although whatever played the script is gone.
TEST_F(Driver, APromiseTellsWhatChangesAfterTheScriptHasEnded) {
    EXPECT_EQ(Play("promise as-it-stands"), "");
    OverwriteTheStack();
    const Ui popup = _page.Child("HardResetRewardPopup").Child("Popup").Child("Body");
    AddButton(popup, "Receive", "receive");
    _rig.RunFor(0.1);

    const std::optional<std::string> promise = platform::Files(_scratch.Path()).Read("promise");
    ASSERT_TRUE(promise);
    EXPECT_THAT(*promise, HasSubstr("hard reset\tnone\toffered\n"));
}

// The consent that a promise keeps is the answer in the record, which outlasts the first lesson's wipe of the
// preferences where the popup also noted its choices.
TEST(DriverOnTheGame, APromiseTellsTheConsentThatTheRecordHolds) {
    Rig rig{Options{}};
    std::istringstream input(
        "law GDPR\ntap-when LearnMore\nuntil Page3\ntap-when Analytics/Switch\nwait 0.5\ntap Play\nboot\nwait 1");
    testing::internal::CaptureStderr();
    const int status = driver::Play(ParseScript(input, "script"), rig);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(TakeTallies().at("consent"), "OPTIN, analytics 0, ads 1");
}

// A stock above a room that a published config lowered is one that the game keeps, as its store's rule does, so a check
// of soundness passes it; one above every room that the rule keeps a stock up to still fails. The check held every
// stock to the room alone, so that such a station failed every soak and monkey run.
TEST(DriverOnTheGame, ASoundStockIsOneThatTheStoreKeeps) {
    const platform::TemporaryFolder scratch;
    Rig rig{Options{}};
    const auto play = [&](const std::string& text) {
        std::istringstream input(text);
        testing::internal::CaptureStderr();
        const int status = driver::Play(ParseScript(input, "script"), rig);
        const std::string report = testing::internal::GetCapturedStderr();
        return status == 0 ? std::string() : report;
    };
    const auto oxygen = [] {
        return Context::Newest()->Injections().Get<resources::IStationResourceStorage>().GetStationResource(
            resources::OxygenStationResource::kId);
    };
    ASSERT_EQ(play("boot\nwait 1"), "");
    ASSERT_FLOAT_EQ(oxygen()->MaxAmount, 300);
    Context::Newest()->Injections().Get<resources::IStationResourceManager>().InstantDeposit(*oxygen(), 300);

    std::string tank = *Resources::LoadText("Config/Equipment/OxygenModule/json/EquipmentOxgnTank1Config");
    const std::string room = R"("AbilityInitialValue": 300,)";
    ASSERT_NE(tank.find(room), std::string::npos);
    tank.replace(tank.find(room), room.size(), R"("AbilityInitialValue": 200,)");
    std::ofstream(scratch.Path() + "/tank.json") << tank;
    EXPECT_EQ(play("publish EquipmentOxgnTank1Config " + scratch.Path() +
                   "/tank.json\nrestart 5\nboot\nwait 1\nexpect-sound"),
              "");
    ASSERT_FLOAT_EQ(oxygen()->MaxAmount, 200);
    EXPECT_GT(oxygen()->Amount, 250) << "the stock came down to the room";

    oxygen()->Amount = oxygen()->KeptRoom() + 50;
    EXPECT_THAT(play("expect-sound"), HasSubstr("the resource oxygen holds"));
}

}  // namespace
}  // namespace orbika::driver
