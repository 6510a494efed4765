/*
 * Drives the expedition windows in a running game and checks both what they show and what they
 * leave behind in the expeditions, the wallet and the station's stock. Most tests follow one path:
 * boot, look an expedition up by id, open a window through the open signal with an options object
 * that carries the expedition, step game time, then press a button or call the view and read the
 * scene back. Tests that need other data publish a changed copy of the built-in config, restart,
 * and only then look up the expeditions they act on. The tests at the end boot no game: they check
 * text building and two fades directly.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "balance/api/currencies.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_station.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/button.h"
#include "engine/localization/localizer.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "expeditions/api/expedition_data.h"
#include "expeditions/ui/expedition_windows.h"
#include "persistence/api/remote_config.h"
#include "resources/api/station_resources.h"
#include "support/game_test.h"
#include "support/world_test.h"
#include "ui/api/collect_effects.h"
#include "ui/api/window_services.h"

namespace orbika::test {
namespace {

using expeditions::EExpeditionCompleteFlag;
using expeditions::EExpeditionStatusType;
using expeditions::ExpeditionPtr;
using expeditions::ExpeditionSetupWindowView;
using expeditions::IExpeditionService;

// The helpers fetch their services from the running game, so a test calls Boot() before it uses
// one of them.
class ExpeditionWindowsTest : public GameTest {
protected:
    // A linear search by id that gives null when nothing matches. A pointer belongs to the game it
    // was found in, so look it up again after Restart().
    ExpeditionPtr Find(const std::string& id) {
        for (const ExpeditionPtr& e : Get<IExpeditionService>().AllExpeditions())
            if (e->Id() == id) return e;
        return nullptr;
    }
    // The result can be empty when the window did not open, which is why callers that go on to use
    // it mostly assert it first.
    Ref<ExpeditionSetupWindowView> OpenSetup(const ExpeditionPtr& expedition) {
        auto options = std::make_shared<expeditions::ExpeditionSetupWindowOptions>();
        options->Expedition = expedition;
        Get<ui::OpenWindowSignal>().Open<ExpeditionSetupWindowView>({.WindowOptions = options});
        // The view is looked up only after a second of game time, so that the window has opened
        // and its entry has settled before a test measures it.
        StepSeconds(1);
        return FindComponent<ExpeditionSetupWindowView>();
    }
    // Seats the first crew member, as the crew panel and the relocation question would.
    void Seat(ExpeditionSetupWindowView& window, const ExpeditionPtr& expedition) {
        // Both front() calls need a list with something in it: the expedition must have a slot and
        // the station a crew member. It is the same member on each call.
        window.AssignCrewToSlot(*expedition->Slots().front(), Get<crew::CrewStation>().GetAllCrew().front(), nullptr);
    }
    void CloseAll() {
        // Closing takes game time too, so the step belongs to the helper: without it a test could
        // read the state before the window has let go of the expedition.
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::All);
        StepSeconds(1);
    }
    template <class Window>
    bool IsOpen() {
        // Asks the windows model by type instead of searching the scene, so it also serves for
        // windows that a test expects not to be there.
        return Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<Window>());
    }
    static float TopEdge(const Ref<ExpeditionSetupWindowView>& window, std::string_view name) {
        // The descendant is dereferenced unchecked, so the name must exist somewhere below the
        // window's object.
        return RectTransform::Of(*window->GetObject().FindDescendant(name)).OffsetMax().y;
    }
    // The CanvasGroup has to sit on the named object itself, not on a parent or a child.
    static float Alpha(const Ref<ExpeditionSetupWindowView>& window, std::string_view name) {
        return window->GetObject().FindDescendant(name)->GetComponent<CanvasGroup>()->Alpha();
    }
};

// The game is paused right after a launch and the run ends before the window has gone: its result and crew stay.
TEST_F(ExpeditionWindowsTest, ClosingTheSetupForgetsOnlyCrewThatWasNeverLaunched) {
    Boot();
    const ExpeditionPtr run = Find("dust_survey");
    Ref<ExpeditionSetupWindowView> window = OpenSetup(run);
    ASSERT_TRUE(window);
    Seat(*window, run);
    window->StartExpedition();
    // No time is stepped between the launch and this line. That keeps the setup open, so that
    // CloseAll() closes it over a run that has already ended.
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
    CloseAll();
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Success);
    EXPECT_EQ(run->AssignedCrewAmount(), 1);

    // The opposite case: a member is seated but nothing is launched, so closing must empty the
    // seat again, from 1 to 0, and leave the expedition open for a later launch.
    const ExpeditionPtr idle = Find("ice_harvest");
    window = OpenSetup(idle);
    Seat(*window, idle);
    EXPECT_EQ(idle->AssignedCrewAmount(), 1);
    CloseAll();
    EXPECT_EQ(idle->Status(), EExpeditionStatusType::Available);
    EXPECT_EQ(idle->AssignedCrewAmount(), 0);
}

TEST_F(ExpeditionWindowsTest, TheCrewPanelAndTheMenuSlideOnTheirTopEdge) {
    Boot();
    const ExpeditionPtr run = Find("dust_survey");
    const Ref<ExpeditionSetupWindowView> window = OpenSetup(run);
    ASSERT_TRUE(window);
    // The panel's object is inactive until a seat is chosen, so a search without IncludeInactive
    // would not find it.
    const Ref<expeditions::ExpeditionCrewListView> panel =
        window->GetObject().GetComponentInChildren<expeditions::ExpeditionCrewListView>(Search::IncludeInactive);
    ASSERT_TRUE(panel);
    // It starts out of sight, at twice its resting top edge.
    const float hidden = TopEdge(window, "CrewPanel");
    // Measured before the launch moves the menu; the last part of the test compares the next
    // window with this value.
    const float menu = TopEdge(window, "Menu");
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());

    // Called directly in place of a tap on the seat; this is what brings the panel into view.
    panel->Initialize(run->Slots().front(), run);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(TopEdge(window, "CrewPanel"), hidden / 2);
    EXPECT_FLOAT_EQ(Alpha(window, "CrewPanel"), 1);
    panel->Hide();
    StepSeconds(0.1);
    // A tenth of a second into hiding the object must still be active, or the slide out would be
    // cut off. It goes inactive only once the slide has ended, which the check 0.6 seconds after
    // Hide() sees.
    EXPECT_TRUE(panel->GetObject().IsActiveSelf());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(TopEdge(window, "CrewPanel"), hidden);
    EXPECT_FALSE(panel->GetObject().IsActiveSelf());

    Seat(*window, run);
    window->StartExpedition();
    // Long enough for the menu to finish sliding out, yet short enough that the window is still
    // there to be measured.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(TopEdge(window, "Menu"), ExpeditionSetupWindowView::kMenuHiddenTopEdge);
    EXPECT_FLOAT_EQ(Alpha(window, "Menu"), 0);
    // Gives the launch time to run its course before another setup is opened.
    StepSeconds(3);

    // The next opening finds the menu back in its place.
    const Ref<ExpeditionSetupWindowView> again = OpenSetup(Find("ice_harvest"));
    EXPECT_FLOAT_EQ(TopEdge(again, "Menu"), menu);
    EXPECT_FLOAT_EQ(Alpha(again, "Menu"), 1);
}

// The level a seat asks for is shown beside the short word for level, in the player's language.
TEST_F(ExpeditionWindowsTest, ASeatsLevelBadgeSpeaksThePlayersLanguage) {
    Boot();
    // Set before the window opens, so that its texts are built in German from the start.
    Global<Localizer>().SetLanguage("German");
    const Ref<ExpeditionSetupWindowView> window = OpenSetup(Find("comet_chase"));
    ASSERT_TRUE(window);
    // The second seat asks for level 2.
    const Ref<SceneObject> seat = window->GetObject().FindDescendant("Seat1");
    ASSERT_TRUE(seat);
    // The search starts at the seat, so another seat's badge cannot answer for it. A label that is
    // not found gives "<missing>", which fails as a readable mismatch instead of a null access.
    const auto textOf = [&](std::string_view name) {
        const Ref<SceneObject> object = seat->FindDescendant(name);
        return object ? object->GetComponent<Text>()->GetText() : "<missing>";
    };
    EXPECT_EQ(textOf("LevelLabel"), "St");
    EXPECT_EQ(textOf("LevelValue"), "2");
}

// The setup names the difficulty in the player's language, as the expedition's card does, where it showed the
// enum's English name.
TEST_F(ExpeditionWindowsTest, TheSetupNamesTheDifficultyInThePlayersLanguage) {
    Boot();
    Global<Localizer>().SetLanguage("German");
    const Ref<ExpeditionSetupWindowView> window = OpenSetup(Find("ice_harvest"));
    ASSERT_TRUE(window);
    const Ref<SceneObject> difficulty = window->GetObject().FindDescendant("Difficulty");
    ASSERT_TRUE(difficulty);
    // "Leicht" is German for easy, so an English name here fails the test.
    EXPECT_EQ(difficulty->GetComponent<Text>()->GetText(), "Leicht");
}

// The setup's top bar reads every length, a day and more too, where one of a day or more showed the clock alone and a
// day and five minutes read "5m 0s".
TEST_F(ExpeditionWindowsTest, TheSetupReadsALengthOfDays) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    // Starting from the built-in config keeps everything but the two lengths as the game ships it.
    auto published = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    // The lines below index the first two entries directly.
    ASSERT_GE(published.Expeditions.size(), 2u);
    published.Expeditions[0].Duration = TimeSpan::FromDays(1);
    // Days, hours, minutes, seconds: one day and five minutes, with zero hours in between that
    // must still be shown as "0h".
    published.Expeditions[1].Duration = TimeSpan(1, 0, 5, 0);
    // Published before the restart, so that the game started by it reads the new lengths.
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart();
    // The days by their term, as the expedition's card names them.
    for (const auto& [language, index, shown] :
         {std::tuple{"English", 0, "1d 0h 0m 0s"}, std::tuple{"English", 1, "1d 0h 5m 0s"},
          std::tuple{"German", 1, "1T 0h 5m 0s"}}) {
        Global<Localizer>().SetLanguage(language);
        // The id comes from the changed copy, so the test does not depend on which expeditions
        // stand first in the list.
        const Ref<ExpeditionSetupWindowView> window = OpenSetup(Find(published.Expeditions[index].Id));
        ASSERT_TRUE(window);
        const Ref<SceneObject> length = window->GetObject().FindDescendant("Length");
        ASSERT_TRUE(length);
        const std::string text = length->GetComponent<Text>()->GetText();
        // Only the end of the text is compared. The "> " in front pins where the length begins, so
        // "11d 0h 5m 0s" could not pass for "1d 0h 5m 0s".
        EXPECT_TRUE(text.ends_with(std::string("> ") + shown)) << text;
        // Each round opens a setup of its own, so the last one must be gone before FindComponent()
        // looks for the next.
        CloseAll();
    }
}

// For testers: with the console wired, the space key opens the setup of a listed expedition; a player's does nothing.
TEST_F(ExpeditionWindowsTest, TheSpaceKeyOpensASetupOnlyWithTheConsoleWired) {
    for (const bool cheats : {false, true}) {
        // The option is set before Boot(), and Quit() ends each round, so the second round starts
        // a new game with the console wired.
        Options.Cheats = cheats;
        Boot();
        // Press and release are each followed by a frame step, so the game sees them as separate
        // events in order.
        for (const bool isDown : {true, false}) {
            Host().PushInput(platform::KeyEvent{platform::Key::Space, isDown});
            StepFrames();
        }
        StepSeconds(1);
        EXPECT_EQ(IsOpen<ExpeditionSetupWindowView>(), cheats) << cheats;
        Quit();
    }
}

// After a tester's reset the run is neither going nor won: the popup only closes.
TEST_F(ExpeditionWindowsTest, TheProgressPopupOfARunThatIsNoLongerGoingOpensOnlyTheResultThatFits) {
    Boot();
    const ExpeditionPtr run = Find("dust_survey");
    auto options = std::make_shared<expeditions::ExpeditionProgressPopupOptions>();
    // Straight after the boot this expedition has not been launched, which gives the wanted state
    // without a reset.
    options->Expedition = run;
    Get<ui::OpenWindowSignal>().Open<expeditions::ExpeditionProgressPopup>({.WindowOptions = options});
    StepSeconds(1);
    // Nothing in the test closes the popup, so it must have closed by itself within the second.
    EXPECT_FALSE(IsOpen<expeditions::ExpeditionProgressPopup>());
    EXPECT_FALSE(IsOpen<expeditions::SuccessExpeditionPopup>());
    EXPECT_FALSE(IsOpen<expeditions::FailExpeditionPopup>());
}

// Any of the three ways out claims, once: the wallet gains the reward a single time and no button takes another tap.
TEST_F(ExpeditionWindowsTest, TheSuccessPopupClaimsOnceByAnyOfItsThreeButtons) {
    Boot();
    const ExpeditionPtr run = Find("dust_survey");
    Ref<ExpeditionSetupWindowView> window = OpenSetup(run);
    Seat(*window, run);
    window->StartExpedition();
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
    CloseAll();
    auto options = std::make_shared<expeditions::SuccessExpeditionPopupOption>();
    options->Expedition = run;
    Get<ui::OpenWindowSignal>().Open<expeditions::SuccessExpeditionPopup>({.WindowOptions = options});
    StepSeconds(1);
    const Ref<expeditions::SuccessExpeditionPopup> popup = FindComponent<expeditions::SuccessExpeditionPopup>();
    ASSERT_TRUE(popup);
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency("soft");
    // Read after the popup has opened and before the first tap, so the difference is what the
    // claim alone pays.
    const double before = soft.Amount();
    const auto button = [&popup](std::string_view name) {
        return popup->GetObject().FindDescendant(name)->GetComponent<Button>();
    };

    // No time is stepped before the checks below: status, wallet and buttons must all have changed
    // by the time the click handler returns.
    button("OffScreenClose")->OnClick.Invoke();
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Claimed);
    EXPECT_DOUBLE_EQ(soft.Amount(), before + 600);
    for (const std::string_view name : {"OffScreenClose", "Claim"}) EXPECT_FALSE(button(name)->Interactable()) << name;
    EXPECT_FALSE(popup->CloseButton->Interactable());
    // A second claim would bring the wallet to before + 1200; it must stay at before + 600.
    button("Claim")->OnClick.Invoke();
    EXPECT_DOUBLE_EQ(soft.Amount(), before + 600);
}

// The claim pays each kind that an expedition may pay, and each kind paid flies to its own counter, once, where coins
// flew whatever the claim paid.
TEST_F(ExpeditionWindowsTest, TheSuccessPopupFliesEachKindThatItsClaimPays) {
    Boot();
    using Paid = std::vector<std::pair<std::string, int>>;
    // Rewards is what the config pays, Flown the flights expected for it, in order. Entries of one
    // kind are added up at the place of the first: hard 2, food 3, hard 1 become hard 3, then food
    // 3.
    const struct {
        std::vector<expeditions::ExpeditionRewardData> Rewards;
        Paid Flown;
    } rows[] = {
        {{{"soft", 3}}, {{"soft", 3}}},
        {{{"hard", 3}}, {{"hard", 3}}},
        {{{"keyTitanium", 3}}, {{"keyTitanium", 3}}},
        {{{"keyGold", 3}}, {{"keyGold", 3}}},
        {{{"power", 3}}, {{"power", 3}}},
        {{{"oxygen", 3}}, {{"oxygen", 3}}},
        {{{"food", 3}}, {{"food", 3}}},
        {{{"hard", 2}, {"food", 3}, {"hard", 1}}, {{"hard", 3}, {"food", 3}}},
    };
    // Each row pays for an expedition of its own, of those that no other opens.
    auto published =
        persistence::ReadBuiltInConfig<expeditions::ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    std::vector<std::string> ids;
    for (expeditions::ExpeditionData& expedition : published.Expeditions) {
        // Takes expeditions without unlock conditions until each row has one. The size of ids
        // doubles as the index of the row being filled, so the id is pushed only after the rewards
        // are set.
        if (!expedition.UnlockConditions.empty() || ids.size() == std::size(rows)) continue;
        expedition.Rewards = rows[ids.size()].Rewards;
        // Any member may go.
        for (auto& slot : expedition.Requirements) slot.clear();
        ids.push_back(expedition.Id);
    }
    // Too few open expeditions must stop the test here, since the loop below reads ids[i] for each
    // row.
    ASSERT_EQ(ids.size(), std::size(rows));
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart();
    // A kind lives either in the wallet or in the station's stock. The wallet is asked first, and
    // whatever it does not know is read as a station resource.
    const auto held = [this](const std::string& kind) -> double {
        if (balance::ICurrency* currency = Get<balance::ICurrencyBalance>().TryGetCurrency(kind))
            return currency->Amount();
        return Get<resources::IStationResourceStorage>().GetStationResource(kind)->Amount;
    };
    Paid flown;
    // Flights are recorded in the order they are sent, so the comparison below also catches a
    // wrong order or a kind that flies twice.
    Get<ui::CurrencyCollectSignal>().AddListener(
        this, [&flown](const ui::CurrencyCollectedArgs& args) { flown.emplace_back(args.ResourceId, args.Amount); });
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(ids[i]);
        const ExpeditionPtr run = Find(ids[i]);
        ASSERT_TRUE(run);
        // Seats and launches through the expedition itself, as the setup window plays no part in
        // this test.
        ASSERT_TRUE(run->TryAssignCrew(Get<crew::CrewStation>().GetAllCrew().front(), -1));
        run->Start();
        ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
        auto options = std::make_shared<expeditions::SuccessExpeditionPopupOption>();
        options->Expedition = run;
        Get<ui::OpenWindowSignal>().Open<expeditions::SuccessExpeditionPopup>({.WindowOptions = options});
        StepSeconds(1);
        // Drops what was recorded before the tap, so each row sees only its own claim.
        flown.clear();
        std::map<std::string, double> before;
        for (const auto& [kind, amount] : rows[i].Flown) {
            // A room with space for what is paid.
            if (auto* stock = Get<resources::IStationResourceStorage>().GetStationResource(kind)) stock->Amount = 0;
            // Read after the stock was emptied, so the food row must go from 0 to exactly 3.
            before[kind] = held(kind);
        }
        FindComponent<expeditions::SuccessExpeditionPopup>()
            ->GetObject()
            .FindDescendant("Claim")
            ->GetComponent<Button>()
            ->OnClick.Invoke();
        EXPECT_EQ(flown, rows[i].Flown);
        for (const auto& [kind, amount] : rows[i].Flown) EXPECT_EQ(held(kind), before[kind] + amount) << kind;
        // Lets this popup go before the next row opens and looks up one of the same type.
        StepSeconds(1);
    }
}

// A failed run of an expedition that the published list lacks, retried, opens no setup for a launch that cannot be
// made: the popup closes on the list, where the setup opened and its launch did nothing without a word.
TEST_F(ExpeditionWindowsTest, ARetryOfARunThatTheListLacksOpensNoSetup) {
    Boot();
    const ExpeditionPtr run = Find("dust_survey");
    const Ref<ExpeditionSetupWindowView> window = OpenSetup(run);
    Seat(*window, run);
    window->StartExpedition();
    CloseAll();
    auto published =
        persistence::ReadBuiltInConfig<expeditions::ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    // Removed while the run is under way, so the restarted game holds a run with no entry in its
    // list.
    std::erase_if(published.Expeditions, [](const auto& e) { return e.Id == "dust_survey"; });
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(1);
    const ExpeditionPtr kept = Find("dust_survey");
    // The run has to survive both the restart and the removal for Find() to return it; the null
    // check comes first so that a lost run fails the assertion instead of crashing.
    ASSERT_TRUE(kept && kept->TryForceComplete(EExpeditionCompleteFlag::Fail));
    Get<ui::OpenWindowSignal>().Open<expeditions::ExpeditionListWindowView>(
        {.WindowOptions = std::make_shared<expeditions::ExpeditionListWindowOptions>()});
    StepSeconds(1);
    const Ref<expeditions::ExpeditionListWindowView> list = FindComponent<expeditions::ExpeditionListWindowView>();
    ASSERT_TRUE(list);
    list->OpenExpeditionRetryPopup(*kept);
    StepSeconds(1);
    const Ref<expeditions::FailExpeditionPopup> popup = FindComponent<expeditions::FailExpeditionPopup>();
    ASSERT_TRUE(popup);
    popup->GetObject().FindDescendant("Retry")->GetComponent<Button>()->OnClick.Invoke();
    StepSeconds(1);
    // With no entry in the list the expedition ends as Unavailable, not as Available, so there is
    // nothing to set up again.
    EXPECT_EQ(kept->Status(), EExpeditionStatusType::Unavailable);
    EXPECT_FALSE(IsOpen<ExpeditionSetupWindowView>());
    EXPECT_FALSE(IsOpen<expeditions::FailExpeditionPopup>());
    EXPECT_TRUE(IsOpen<expeditions::ExpeditionListWindowView>());
}

TEST(ExpeditionTextsTest, RequirementSentencesJoinTheirGroupsWithDashes) {
    using expeditions::ExpeditionRequirementData;
    using Type = expeditions::EExpeditionRequirementType;
    using Restriction = expeditions::EExpeditionRestrictionType;
    // The last field is read according to the first: for a job 1 reads as Engineer and 0 as Pilot,
    // for a rarity 2 reads as Epic, while level and rank print the number itself.
    const ExpeditionRequirementData engineer{Type::Job, Restriction::Mandatory, 1};
    const ExpeditionRequirementData level{Type::Level, Restriction::Minimum, 3};
    const ExpeditionRequirementData rank{Type::Rank, Restriction::Minimum, 2};
    const ExpeditionRequirementData epic{Type::Rarity, Restriction::Recommended, 2};
    // Seats that asked for a pilot were turned into astronauts' ones: they read as pilots'.
    const ExpeditionRequirementData astronaut{Type::Job, Restriction::Recommended, 0};
    // The texts are compared to the letter, spaces included. A mandatory entry prints no word for
    // its restriction but keeps the space, hence " Engineer"; Recommended reads as "Optional". The
    // empty stretch between two dashes, between level and rank, is part of the expected text.
    const struct {
        std::vector<ExpeditionRequirementData> Requirements;
        std::string Text;
    } kCases[] = {
        {{}, "No requirements"},
        {{engineer, level, epic}, " Engineer - Minimum Level 3 - Optional Epic"},
        {{engineer, level, rank}, " Engineer - Minimum Level 3 -  - Minimum Rank 2"},
        {{level}, "Minimum Level 3"},
        {{astronaut}, "Optional Pilot"},
    };
    for (const auto& c : kCases) EXPECT_EQ(expeditions::ExpeditionUIExtensions::ToHumanString(c.Requirements), c.Text);
}

TEST(ExpeditionTextsTest, TheProductivityLineOfAModuleThatMakesNothingHasNoSprite) {
    // The module's name goes into the sprite's name and the multiplier is printed as passed.
    // Without a sprite the two leading spaces stay.
    EXPECT_EQ(expeditions::ExpeditionTexts::ProductivityLine("power", "1.25"),
              "  <sprite=\"ui_icn_power\" index=0> x1.25");
    EXPECT_EQ(expeditions::ExpeditionTexts::ProductivityLine("infirmary", "1.25"), "  x1.25");
}

// The fades need only a scene and stepped time, so the fixture adds nothing to its base.
class ExpeditionFadesTest : public WorldTest {};

TEST_F(ExpeditionFadesTest, TheShadowSwellsAndFadesAndTheSineStaysInItsBounds) {
    SceneObject& ring = SceneObject::Create("Ring");
    const Ref<Image> image = &ring.AddComponent<Image>();
    // A colour with green at 1, so the loop can tell that the fade changes alpha and leaves the
    // tint alone.
    image->SetColor(Color{0, 1, 1, 1});
    auto& shadow = ring.AddComponent<expeditions::SelectedShadowAnimation>(image, 1.2F);
    // X is the scale. Alpha rises as 2 * X up to one half and falls as 2 * (1 - X) after it: 0.4
    // gives 0.8, 0.75 gives 0.5, and at full size the ring is gone.
    const struct { float X, Alpha; } kShadow[] = {{0.4F, 0.8F}, {0.5F, 1}, {0.75F, 0.5F}, {1, 0}};
    for (const auto& c : kShadow) {
        shadow.Show(c.X);
        EXPECT_NEAR(image->GetColor().A, c.Alpha, 1e-5) << c.X;
        EXPECT_NEAR(ring.LocalScale().x, c.X, 1e-5);
        EXPECT_EQ(image->GetColor().G, 1);
    }
    // It keeps running while shown, and stops when hidden.
    StepSeconds(0.3);
    // This fits a swell from 0.4 to 1 over the 1.2 seconds given above: 0.3 seconds is a quarter
    // of it, so 0.4 + 0.6 * 0.25 = 0.55. The tolerance leaves room for frame steps.
    EXPECT_NEAR(ring.LocalScale().x, 0.55F, 0.02F);
    ring.SetActive(false);
    const float stopped = ring.LocalScale().x;
    StepSeconds(0.3);
    // Compared exactly, since an inactive ring must not be touched at all.
    EXPECT_EQ(ring.LocalScale().x, stopped);

    // Alpha swings around the middle of the bounds, 0.4, by 0.2 * sin(2 * t). At a quarter of pi
    // the sine is 1 and gives 0.6, at three quarters it is -1 and gives 0.2, so neither bound is
    // crossed.
    const expeditions::SineAlpha::Settings sine{.Speed = 2, .MinAlpha = 0.2F, .MaxAlpha = 0.6F};
    EXPECT_NEAR(expeditions::SineAlpha::AlphaAt(0, sine), 0.4F, 1e-5);
    EXPECT_NEAR(expeditions::SineAlpha::AlphaAt(3.14159265F / 4, sine), 0.6F, 1e-5);
    EXPECT_NEAR(expeditions::SineAlpha::AlphaAt(3 * 3.14159265F / 4, sine), 0.2F, 1e-5);
}

}  // namespace
}  // namespace orbika::test
