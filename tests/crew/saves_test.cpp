#include "crew/api/purchase_catalogue.h"
#include "crew_test.h"

namespace orbika::crew {
namespace {

using CrewSavesTest = CrewTest;

TEST_F(CrewSavesTest, PostingsProgressAndTheDeadSurviveARestart) {
    Boot();
    const CrewMemberPtr worker = Employ("001");
    worker->IncreaseLevel();
    worker->AddCards(9);
    worker->IncreaseRank(5);
    worker->Sleep.SetCurrentValue(101);
    const CrewMemberPtr pilot = Employ("002", "mining", true);
    AgentOf(pilot)->GetObject().SetPosition({1, 2, 3});
    pilot->Health.SetCurrentValue(0);
    Hire("003");
    Hire("004");
    Service().SendCrewToExpedition("004");
    Analytics.Events.clear();

    Restart();
    StepFrames();

    EXPECT_EQ(Crew().CollectedCrewIds(), (Ids{"001", "002", "003", "004"}));
    const CrewMemberPtr restored = Module("power")->AllCrew.at(0);
    EXPECT_EQ(std::tuple(restored->CurrentLevel, restored->CurrentRank, restored->CardAmount), std::tuple(2, 2, 4));
    EXPECT_EQ(restored->Sleep.CurrentValue(), 101) << "the second level has raised the maximum";
    EXPECT_TRUE(restored->Discovered);
    EXPECT_EQ(AgentOf(restored)->GetObject().Position(), Vec3(20, 0, 0));
    EXPECT_EQ(Tombstones.Stones.at(Module("mining")->AllSpecialCrew.at(0)), Vec3(1, 2, 3));
    EXPECT_TRUE(Analytics.Events.empty()) << "nobody dies twice";
    EXPECT_EQ(IdsOf(Crew().InExpeditionCrew), Ids{"004"});
    EXPECT_FALSE(Beds().GetAvailableSleepLocation());

    Crew().UnassignedCrew.at(0)->IncreaseLevel();
    EXPECT_EQ(Saves.Saves.at("Crew Save")["UnassignedCrew"][0]["CurrentLevel"].AsInt(), 2);
}

// A member hired from the catalogue holds no card, and a rank bought with every card leaves none: a restart, or two,
// gives no card that play did not to a member already met. One hired and left free, never shown, comes back with the
// one card that lets the player meet it when its card is opened, once.
TEST_F(CrewSavesTest, NoCardsStayNoCardsOverARestart) {
    Boot();
    const CrewMemberPtr hired = Employ("001");
    const CrewMemberPtr ranked = Hire("003");
    const CrewMemberPtr unmet = Hire("004");
    ranked->AddCards(5);
    ranked->DiscoverCrew();  // as its card, where the rank is bought, shows it
    ranked->IncreaseRank(5);
    ASSERT_EQ(std::tuple(hired->CardAmount, ranked->CardAmount, ranked->CurrentRank, unmet->CardAmount),
              std::tuple(0, 0, 2, 0));
    ASSERT_FALSE(unmet->Discovered);

    for (int start = 1; start <= 2; ++start) {
        Restart();
        StepFrames();
        const CrewMemberPtr first = Crew().GetCrewById("001");
        const CrewMemberPtr second = Crew().GetCrewById("003");
        const CrewMemberPtr third = Crew().GetCrewById("004");
        ASSERT_TRUE(first && second && third);
        EXPECT_EQ(std::tuple(first->CardAmount, second->CardAmount, second->CurrentRank, third->CardAmount),
                  std::tuple(0, 0, 2, 1))
            << "start " << start;
        EXPECT_TRUE(first->Discovered) << "start " << start;
        // Its card opened meets it, which a member with no card never is.
        third->DiscoverCrew();
        EXPECT_TRUE(third->Discovered) << "start " << start;
    }
}

// Each of these is paid for, or follows a payment, in the frame in which it happens; the wallet is written at once.
TEST_F(CrewSavesTest, WhatThePlayerDoesOutlivesAKill) {
    struct Case {
        const char* Action;
        std::function<void(CrewSavesTest&)> Arrange;
        std::function<void(CrewSavesTest&)> Act;
        std::function<bool(CrewSavesTest&)> Holds;
    };
    // A stand-in for one who is missing, so that a case fails rather than ends the test.
    const auto member = [](CrewSavesTest& t, const char* id) {
        const CrewMemberPtr found = t.Crew().GetCrewById(id);
        return found ? found : std::make_shared<CrewMember>();
    };
    const std::vector<Case> cases{
        {"a hire into no module",
         {},
         [](CrewSavesTest& t) { t.Hire("003"); },
         [](CrewSavesTest& t) { return t.Crew().GetCrewById("003") != nullptr; }},
        {"a level bought for one hired in this run", [](CrewSavesTest& t) { t.Hire("003"); },
         [&](CrewSavesTest& t) { member(t, "003")->IncreaseLevel(); },
         [&](CrewSavesTest& t) { return member(t, "003")->CurrentLevel == 2; }},
        {"a revival",
         [&](CrewSavesTest& t) {
             t.Employ("001")->Health.SetCurrentValue(0);
             t.Restart();
         },
         [&](CrewSavesTest& t) { t.Revive(member(t, "001")); },
         [&](CrewSavesTest& t) { return member(t, "001")->IsAlive(); }},
        {"a member sent on an expedition", [](CrewSavesTest& t) { t.Hire("004"); },
         [](CrewSavesTest& t) { t.Service().SendCrewToExpedition("004"); },
         [](CrewSavesTest& t) { return IdsOf(t.Crew().InExpeditionCrew) == Ids{"004"}; }},
        {"a member back from an expedition",
         [](CrewSavesTest& t) {
             t.Hire("004");
             t.Service().SendCrewToExpedition("004");
             t.Restart();
         },
         [](CrewSavesTest& t) { t.Service().ReturnCrewFromExpedition("004"); },
         [](CrewSavesTest& t) { return t.Crew().InExpeditionCrew.empty() && t.Crew().GetCrewById("004"); }},
        {"cards from a chest for one away on an expedition",
         [](CrewSavesTest& t) {
             t.Hire("004");
             t.Service().SendCrewToExpedition("004");
             t.Restart();
         },
         [](CrewSavesTest& t) { t.Service().AddCards("004", 3); },
         // A hire holds no card; not met yet, it comes back with the one that lets the player meet it.
         [&](CrewSavesTest& t) { return member(t, "004")->CardAmount == 4; }},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Saves.Saves.clear();
        Kill();
        if (c.Arrange) c.Arrange(*this);
        c.Act(*this);
        Kill();
        EXPECT_TRUE(c.Holds(*this));
    }
}

TEST_F(CrewSavesTest, WhatARecordLacksComesFromTheTemplate) {
    Saves.Saves["Crew Save"] = Json::Parse(R"({"CrewConfigCounter": 3, "UnassignedCrew": [{"Id": "010",
        "CurrentRank": -3, "CurrentLevel": 7, "CyclePhase": 3, "Fun": {"MaxValue": 50, "CurrentValue": 80}}]})");
    Boot();

    const CrewMemberPtr member = Crew().GetCrewById("010");
    EXPECT_EQ(std::tuple(member->CurrentLevel, member->CurrentRank, member->CardAmount), std::tuple(7, 1, 1));
    EXPECT_EQ(member->Rarity, RarityType::Rare);
    EXPECT_EQ(member->CyclePhase, ECrewMemberCyclePhase::None);
    EXPECT_EQ(member->Fun.CurrentValue(), 50);
    EXPECT_EQ(member->Health.CurrentValue(), 100);
    EXPECT_EQ(Saves.Saves.at("Crew Save")["CrewConfigCounter"].AsInt(), 3);
}

// A member without a template, a second of one id and a module that is no type are logged and set aside; a saved bed
// that is another's costs that value alone, the member keeping its post in the free bed, and one that names no bed of
// the station where none is free leaves the member unassigned.
TEST_F(CrewSavesTest, UnknownMembersModulesAndBedsAreLoggedAndSetAside) {
    Saves.Saves["Crew Save"] = Json::Parse(R"({"Modules": [
        {"Id": "power", "Index": 0, "AllCrew": [{"Id": "001", "DormIndex": 0, "BedIndex": 0}, {"Id": "999"},
            {"Id": "002", "DormIndex": 0, "BedIndex": 0}]},
        {"Id": "mining", "Index": 0, "AllCrew": [{"Id": "003", "DormIndex": 4}, {"Id": "001", "BedIndex": 1}]},
        {"Id": "garden", "Index": 0, "AllCrew": [{"Id": "004", "CurrentState": 1}]}],
        "UnassignedCrew": [{"Id": "998", "CardAmount": 7}], "InExpeditionCrew": [{"Id": "997", "CurrentState": 3}]})");
    Boot();

    EXPECT_EQ(IdsOf(Crew().GetAllAssignedCrew()), (Ids{"001", "002"}));
    EXPECT_EQ(std::pair(Crew().GetCrewById("002")->DormIndex, Crew().GetCrewById("002")->BedIndex), std::pair(0, 1));
    EXPECT_EQ(IdsOf(Crew().UnassignedCrew), (Ids{"004", "003"}));
    EXPECT_EQ(Crew().GetCrewById("004")->CurrentState, CrewMemberState::Dismissed);
    EXPECT_FALSE(Beds().GetAvailableSleepLocation());
    EXPECT_TRUE(
        Logs.Claim("the saved bed 0-0 of crew member \"002\" is another's; the member keeps its place in "
                   "power-0 and sleeps in bed 0-1"));
    EXPECT_TRUE(
        Logs.Claim("the saved bed 4-none of crew member \"003\" is none that stands, and no bed is free; the "
                   "member is unassigned"));
    EXPECT_EQ(Logs.Count("has no template; it is kept in the save until a config has one"), 3);
    EXPECT_EQ(Logs.Count("Saves/Crew Save.data: the saved "), 5);
    RunUntil(ECrewMemberCyclePhase::Eat);

    // Those without a template are written back, the one that was posted waiting for its post.
    Restart();
    const Json& saved = Saves.Saves.at("Crew Save");
    const auto written = [](const Json& list) {
        std::vector<std::string> lines;
        for (const Json& member : list.Items()) {
            lines.push_back(fmt::format("{} {} {}", member["Id"].AsString(), member["CurrentState"].AsInt(),
                                        member.Optional("ReturnsTo").ToText()));
        }
        return lines;
    };
    EXPECT_THAT(written(saved["UnassignedCrew"]),
                testing::IsSupersetOf({R"(999 2 {"Id":"power","Index":0,"Special":false})", "998 0 null"}));
    EXPECT_EQ(saved["UnassignedCrew"].Items().back()["CardAmount"].AsInt(), 7);
    EXPECT_EQ(written(saved["InExpeditionCrew"]), std::vector<std::string>{"997 3 null"});
}

// The crew of a module that a start leaves out are free to work elsewhere, their beds free, and those still free go
// back to it, in their places and as its pilots, at the first start that stands it again, whether the runs between
// ended with a quit or a kill; one posted elsewhere meanwhile stays there.
class ALeftOutModulesCrewTest : public CrewSavesTest, public testing::WithParamInterface<bool> {
protected:
    void EndTheRun() { GetParam() ? Kill() : Restart(); }
    Ids Waiting(bool special) {
        Ids ids;
        for (const CrewMemberPtr& member : Crew().UnassignedCrew) {
            if (member->ReturnsTo == CrewPost{"mining", 0, special}) ids.push_back(member->Id);
        }
        return ids;
    }
};

TEST_P(ALeftOutModulesCrewTest, WaitsForItAndGoesBackWhenItStandsAgain) {
    Boot();
    UpgradeTo(1, Equipment("dormitory", "bunkbed2"));
    Employ("001", "mining");
    Employ("002", "mining");
    Employ("003", "mining", true);
    Employ("004");
    EndTheRun();

    RestoredLevel[EModuleType::MiningModule] = -1;
    EndTheRun();
    EXPECT_TRUE(
        Logs.Claim("the saved crew module mining-0 is not on the station; its crew are unassigned until it "
                   "stands again"));
    EXPECT_EQ(IdsOf(Crew().GetAllAssignedCrew()), Ids{"004"});
    EXPECT_EQ(Waiting(false), (Ids{"001", "002"}));
    EXPECT_EQ(Waiting(true), Ids{"003"});
    for (const CrewMemberPtr& member : Crew().UnassignedCrew) {
        EXPECT_FALSE(Beds().GetSleepLocation(member->DormIndex, member->BedIndex)->IsOccupied) << member->Id;
    }
    Service().Assign(Crew().GetCrewById("002"), Module("power"));
    EXPECT_EQ(Waiting(false), Ids{"001"});

    // Still out at the next start: they still wait.
    EndTheRun();
    Logs.Claim("is not on the station");
    EXPECT_EQ(IdsOf(Module("power")->AllCrew), (Ids{"004", "002"}));
    EXPECT_EQ(Waiting(false), Ids{"001"});
    EXPECT_EQ(Waiting(true), Ids{"003"});

    RestoredLevel.clear();
    for (int start = 0; start < 2; ++start) {
        EndTheRun();
        EXPECT_FALSE(Logs.Contains("is not on the station"));
        EXPECT_EQ(IdsOf(Module("mining")->AllCrew), Ids{"001"}) << start;
        EXPECT_EQ(IdsOf(Module("mining")->AllSpecialCrew), Ids{"003"});
        EXPECT_EQ(IdsOf(Module("power")->AllCrew), (Ids{"004", "002"}));
        EXPECT_TRUE(Crew().UnassignedCrew.empty());
        for (const CrewMemberPtr& member : Crew().GetAllAssignedCrew()) {
            EXPECT_EQ(member->CurrentState, CrewMemberState::Assigned);
            EXPECT_FALSE(member->ReturnsTo);
            EXPECT_TRUE(AgentOf(member)) << member->Id;
        }
        EXPECT_FALSE(Beds().GetAvailableSleepLocation());
    }
}

// A module built anew at the index of a left-out one never gets its crew, neither while it is built nor after.
TEST_P(ALeftOutModulesCrewTest, NeverGoesToANewModuleAtItsIndex) {
    Boot();
    Employ("001", "mining");
    EndTheRun();
    RestoredLevel[EModuleType::MiningModule] = -1;
    EndTheRun();
    Logs.Claim("is not on the station");
    EXPECT_EQ(Waiting(false), Ids{"001"});

    RestoredLevel[EModuleType::MiningModule] = 0;
    EndTheRun();
    Logs.Claim("is not on the station");
    EXPECT_FALSE(Crew().GetCrewById("001")->ReturnsTo);

    // Its construction ends.
    RestoredLevel[EModuleType::MiningModule] = 1;
    for (int start = 0; start < 2; ++start) {
        EndTheRun();
        ASSERT_TRUE(Module("mining"));
        EXPECT_TRUE(Module("mining")->AllCrew.empty()) << start;
        EXPECT_EQ(IdsOf(Crew().UnassignedCrew), Ids{"001"});
        EXPECT_FALSE(Crew().GetCrewById("001")->ReturnsTo);
    }
}

// The members whose beds a left-out dormitory held wait for it in their places, free meanwhile, and go back to them
// when it stands again; a dormitory built anew at its index ends the wait.
TEST_P(ALeftOutModulesCrewTest, TheSleepersOfALeftOutDormitoryWaitForIt) {
    Boot();
    Employ("001");
    Employ("002", "mining", true);
    EndTheRun();

    const auto leaveOut = [&] {
        RestoredLevel[EModuleType::DormitoryModule] = -1;
        for (int start = 0; start < 2; ++start) {
            EndTheRun();
            EXPECT_EQ(Logs.Count("in a dormitory that is not on the station; the member is unassigned until it stands "
                                 "again"),
                      start == 0 ? 2 : 0);
            Logs.Claim("is not on the station");
            EXPECT_TRUE(Crew().GetAllAssignedCrew().empty()) << start;
            EXPECT_EQ(Crew().GetCrewById("001")->ReturnsTo, (CrewPost{"power", 0, false, 0})) << start;
            EXPECT_EQ(Crew().GetCrewById("002")->ReturnsTo, (CrewPost{"mining", 0, true, 0})) << start;
        }
    };
    leaveOut();
    RestoredLevel.clear();
    for (int start = 0; start < 2; ++start) {
        EndTheRun();
        EXPECT_FALSE(Logs.Contains("not on the station")) << start;
        EXPECT_EQ(IdsOf(Module("power")->AllCrew), Ids{"001"}) << start;
        EXPECT_EQ(IdsOf(Module("mining")->AllSpecialCrew), Ids{"002"}) << start;
        EXPECT_TRUE(Crew().UnassignedCrew.empty()) << start;
        for (const CrewMemberPtr& member : Crew().GetAllAssignedCrew()) EXPECT_FALSE(member->ReturnsTo) << member->Id;
    }

    leaveOut();
    RestoredLevel[EModuleType::DormitoryModule] = 0;
    EndTheRun();
    Logs.Claim("is not on the station");
    RestoredLevel[EModuleType::DormitoryModule] = 1;
    for (int start = 0; start < 2; ++start) {
        EndTheRun();
        EXPECT_TRUE(Crew().GetAllAssignedCrew().empty()) << start;
        EXPECT_EQ(IdsOf(Crew().UnassignedCrew), (Ids{"001", "002"})) << start;
        for (const CrewMemberPtr& member : Crew().UnassignedCrew) EXPECT_FALSE(member->ReturnsTo) << member->Id;
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ALeftOutModulesCrewTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Killed" : "Quit"; });

// A crew save that cannot be read at all, one that is no record or whose text is cut short, gives the starting crew.
TEST_F(CrewSavesTest, AnUnreadableSaveGivesTheStartingCrew) {
    Config.UnassignedCrew.emplace_back().Id = "049";
    Boot();
    for (const Json& save : {Json(7), Json(R"({"UnassignedCrew": [{"Id": "001", "CardAmount": 3)")}) {
        SCOPED_TRACE(save.ToText());
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = save;
        Kill();
        Logs.Claim("Crew Save");
        EXPECT_EQ(Crew().CollectedCrewIds(), Ids{"049"});
    }
}

// One value of the wrong type in a crew save costs that value alone, where the whole save was lost and the starting
// crew came in its place: the member keeps the rest of its record and its post, that value its default, or, for a
// post's or a dormitory's index, none; the warning names the field once, and the save is written again without it.
TEST_F(CrewSavesTest, AValueOfTheWrongTypeCostsThatValueAlone) {
    struct Case {
        const char* Field;
        const char* Value;
        const char* Warning;
        std::function<bool(CrewSavesTest&)> Holds;
    };
    const auto worker = [](CrewSavesTest& t) { return t.Module("power")->AllCrew.at(0); };
    const Case cases[] = {
        {"CardAmount", R"("many")", "AllCrew[0].CardAmount: expected a number, found a string; 1 is kept",
         [&](CrewSavesTest& t) { return worker(t)->CardAmount == 1 && worker(t)->CurrentLevel == 3; }},
        {"Discovered", R"("maybe")", "AllCrew[0].Discovered: expected true or false",
         [&](CrewSavesTest& t) { return worker(t)->Discovered && worker(t)->CardAmount == 4; }},
        {"DeathPosition", "[1, 2]", "AllCrew[0].DeathPosition: expected an object",
         [&](CrewSavesTest& t) { return worker(t)->CardAmount == 4; }},
        // That bed is none, and the member sleeps in a free one.
        {"DormIndex", R"({"x": 1})", R"(AllCrew[0].DormIndex: {"x":1} is no index; the member is given a free bed)",
         [&](CrewSavesTest& t) { return worker(t)->DormIndex == 0 && worker(t)->CardAmount == 4; }},
        {"AllSpecialCrew", "7", "Modules[0].AllSpecialCrew: expected an array, found an integer; [] is kept",
         [&](CrewSavesTest& t) { return t.Module("power")->AllSpecialCrew.empty() && worker(t)->CardAmount == 4; }},
        // The rest of the crew stands beside one whose post waits for a module.
        {"ReturnsTo", R"({"Id": "mining", "Index": "first"})",
         "ReturnsTo.Index: expected a number, found a string; -1 is kept",
         [&](CrewSavesTest& t) {
             return worker(t)->CardAmount == 4 && t.Module("mining")->AllCrew.empty() &&
                    IdsOf(t.Crew().UnassignedCrew) == Ids{"002"};
         }},
        {"ReturnsTo", R"({"Id": "power", "Index": 0, "Dormitory": "x"})",
         "ReturnsTo.Dormitory: expected a number, found a string; -1 is kept",
         [&](CrewSavesTest& t) {
             return IdsOf(t.Module("power")->AllCrew) == (Ids{"001", "002"});
         }},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", c.Field, c.Value));
        // A member posted to power, and one free that may wait for a post.
        Json free = Json::Parse(R"({"Id": "002"})");
        Json posted = Json::Parse(R"({"Id": "001", "CardAmount": 4, "CurrentLevel": 3, "Discovered": true,
            "WasAssigned": true, "CurrentState": 1})");
        Json module = Json::Parse(R"({"Id": "power", "Index": 0, "AllSpecialCrew": []})");
        if (std::string_view(c.Field) == "ReturnsTo") {
            free.Set(c.Field, Json::Parse(c.Value));
        } else if (std::string_view(c.Field) == "AllSpecialCrew") {
            module.Set(c.Field, Json::Parse(c.Value));
        } else {
            posted.Set(c.Field, Json::Parse(c.Value));
        }
        module.Set("AllCrew", Json::Array()).Add(posted);
        Json save = Json::Object();
        save.Set("Modules", Json::Array()).Add(module);
        save.Set("UnassignedCrew", Json::Array()).Add(free);
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(save.ToText(), "Crew Save");
        Kill();
        EXPECT_EQ(Logs.Count(c.Warning), 1);
        Logs.Claim(c.Warning);
        EXPECT_TRUE(c.Holds(*this));

        // The next start reads what this one wrote, as it stands, without a word.
        Restart();
        EXPECT_FALSE(Logs.Contains("is kept"));
        EXPECT_TRUE(c.Holds(*this));
        Logs.Claim("is not on the station");
    }
}

// A post that a waiting member goes back to whose index cannot be read names no module: the member stays free, and is
// never posted to the module of that kind at index 0, where it never was.
TEST_F(CrewSavesTest, APostWhoseIndexCannotBeReadNamesNoModule) {
    Saves.Saves["Crew Save"] = Json::Parse(
        R"({"UnassignedCrew": [{"Id": "001", "ReturnsTo": {"Id": "power", "Index": "NaN"}},
            {"Id": "002", "ReturnsTo": {"Id": "power"}}]})");
    Boot();

    EXPECT_TRUE(Logs.Claim("ReturnsTo.Index: NaN"));
    EXPECT_TRUE(Module("power")->AllCrew.empty());
    EXPECT_EQ(IdsOf(Crew().UnassignedCrew), (Ids{"001", "002"}));
}

// A waiting member's dormitory that cannot be read, or that names none, or none whose saves hold a module that was
// built, is no dormitory to wait for: the member goes back to its post, which stands, and the save no longer names one.
TEST_F(CrewSavesTest, AWaitedDormitoryThatCannotBeReadIsNone) {
    Boot();
    for (const char* dormitory : {R"("NaN")", "1e18", "-5", "null", "5"}) {
        SCOPED_TRACE(dormitory);
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(fmt::format(
            R"({{"UnassignedCrew": [{{"Id": "001", "ReturnsTo": {{"Id": "power", "Index": 0, "Dormitory": {}}}}}]}})",
            dormitory));
        Kill();
        Logs.Claim("ReturnsTo.Dormitory");
        EXPECT_EQ(IdsOf(Module("power")->AllCrew), Ids{"001"});
        EXPECT_FALSE(Crew().GetCrewById("001")->ReturnsTo);
    }
}

// A saved crew module whose index cannot be read is no module: its crew are free, with their beds, and never go to the
// module of that kind at index 0, where they never were, now or after a restart. A config's module that leaves its
// index out is still the first of its kind.
TEST_F(CrewSavesTest, AModuleWhoseIndexCannotBeReadIsNoModule) {
    Boot();
    for (const char* index : {R"("Index": "NaN", )", R"("Index": 1e18, )", R"("Index": null, )", "",
                              R"("Index": 0.5, )", R"("Index": "first", )", R"("Index": -3, )"}) {
        SCOPED_TRACE(index);
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(fmt::format(
            R"({{"Modules": [{{"Id": "mining", "Index": 0, "AllCrew": [{{"Id": "001"}}]}},
                {{"Id": "mining", {}"AllCrew": [{{"Id": "002", "BedIndex": 1}}], "AllSpecialCrew": [{{"Id": "003"}}]}}]}})",
            index));
        Kill();
        EXPECT_TRUE(Logs.Claim("the saved crew module \"mining\"-? cannot be read and no module standing"));
        for (int start = 0; start < 2; ++start) {
            EXPECT_FALSE(Logs.Claim("is not on the station")) << start;
            EXPECT_EQ(IdsOf(Module("mining")->AllCrew), Ids{"001"}) << start;
            EXPECT_TRUE(Module("mining")->AllSpecialCrew.empty()) << start;
            EXPECT_EQ(IdsOf(Crew().UnassignedCrew), (Ids{"002", "003"})) << start;
            for (const CrewMemberPtr& member : Crew().UnassignedCrew) {
                EXPECT_FALSE(member->ReturnsTo) << member->Id;
                EXPECT_EQ(member->CurrentState, CrewMemberState::Dismissed) << member->Id;
            }
            EXPECT_TRUE(Beds().GetAvailableSleepLocation()) << start;
            EXPECT_EQ(Saves.Saves.at("Crew Save")["Modules"].Items().size(), 4u) << "the station's four modules";
            Kill();
        }
    }

    CrewSystemInitialConfig config;
    ReadJson(Json::Parse(R"({"Modules": [{"Id": "power", "AllCrew": [{"Id": "001"}]}]})"), config, ReadMode::Over);
    EXPECT_EQ(config.Modules.at(0).Index, 0);
}

// A saved crew module whose kind or index cannot be read is the module standing with no saved crew that it alone fits,
// by what of its kind and index can be read and by the places that its crew and pilots take, or, where more than one
// fits, by its place among the sound modules of a save that holds them in the writer's order: its crew and pilots go
// back there, to their beds, and the save names that module from then on, through restarts and a kill. Where no such
// module fits it, or more than one does even so, its crew are free, waiting for nothing, and none is lost.
TEST_F(CrewSavesTest, ASpoiltSavedModuleIsTheOneThatStandsWithoutItsCrew) {
    struct Case {
        const char* Spoilt;
        const char* Power;
        const char* Mining;
        bool PowerStands;
        // The save lists its modules in the writer's order, or in another, as one of an earlier release could.
        bool InOrder;
        // The spoilt modules that the saves tell.
        int Told;
        bool Pilot = true;
        // The save lacks the dormitory, which stands between power and mining in the writer's order.
        bool DormitoryLost = false;
    };
    constexpr const char* kPower = R"("Id": "power", "Index": 0)";
    constexpr const char* kMining = R"("Id": "mining", "Index": 0)";
    const Case cases[] = {
        {"power's index", R"("Id": "power", "Index": "x")", kMining, true, false, 1},
        {"power's kind", R"("Id": "pxwer", "Index": 0)", kMining, true, false, 1},
        {"both of mining's, with a pilot", kPower, R"("Id": null, "Index": null)", true, false, 1},
        // Mining is the one standing module that power's spoilt kind leaves to mining's spoilt index.
        {"power's kind and mining's index", R"("Id": 7, "Index": 0)", R"("Id": "mining", "Index": 1e18)", true, false,
         2},
        {"power's index, with power left out", R"("Id": "power", "Index": -5)", kMining, false, false, 0},
        // Power and mining stand without their saved crew, and either could be the spoilt one; in the writer's
        // order it stands between the command module and the dormitory, where power is written and mining is not.
        {"both of power's, with mining's lost", R"("Index": 1.5)", "", true, false, 0},
        {"both of power's, with mining's lost, in order", R"("Index": 1.5)", "", true, true, 1},
        // Either module fits either spoilt kind; in the writer's order, each is told by its place.
        {"both kinds", R"("Id": 1, "Index": 0)", R"("Id": 2, "Index": 0)", true, false, 0, false},
        {"both kinds, in order", R"("Id": 1, "Index": 0)", R"("Id": 2, "Index": 0)", true, true, 2, false},
        // Written one after another, with no sound module between them to tell them apart, they are told by their
        // order: the dormitory, which the save lacks, takes neither's crew.
        {"both kinds, one after the other, in order", R"("Id": 1, "Index": 0)", R"("Id": 2, "Index": 0)", true, true, 2,
         false, true},
        // An index at which no module of the kind stands or was built is a spoilt one: in an earlier release's order,
        // the pilots tell mining, and power is then the one left for power's spoilt kind, where mining's crew waited
        // for a module that never stands and power's were unassigned.
        {"power's kind and an index of no mining module", R"("Id": "pxwer", "Index": 0)",
         R"("Id": "mining", "Index": 7)", true, false, 2},
        // A record that names a module another record names is spoilt in its kind or its index: the pilot tells the
        // two apart in any order, and without one the place of each in the writer's order does.
        {"power's kind as mining's", R"("Id": "mining", "Index": 0)", kMining, true, false, 2},
        {"power's kind as mining's, no pilot, in order", R"("Id": "mining", "Index": 0)", kMining, true, true, 2,
         false},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Spoilt);
        const std::string mining = *c.Mining ? fmt::format(R"({{{}, "{}": [
                {{"Id": "002", "DormIndex": 0, "BedIndex": 1, "ShuttleIndex": 2, "CurrentLevel": 4}}]}},)",
                                                           c.Mining, c.Pilot ? "AllSpecialCrew" : "AllCrew")
                                             : std::string();
        const std::string power = fmt::format(
            R"({{{}, "AllCrew": [{{"Id": "001", "DormIndex": 0, "BedIndex": 0, "CardAmount": 6}}]}},)", c.Power);
        constexpr const char* kCommand = R"({"Id": "command", "Index": 0},)";
        constexpr const char* kDormitory = R"({"Id": "dormitory", "Index": 0},)";
        std::string modules = c.InOrder ? kCommand + power + (c.DormitoryLost ? "" : kDormitory) + mining
                                        : kDormitory + power + mining + kCommand;
        modules.pop_back();
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(fmt::format(R"({{"Modules": [{}]}})", modules));
        RestoredLevel.clear();
        if (!c.PowerStands) RestoredLevel[EModuleType::PowerModule] = -1;
        Kill();
        EXPECT_EQ(Logs.Count("; its crew go back to it"), c.Told);
        EXPECT_EQ(Logs.Contains("written between the modules around its place in the file"), c.InOrder);
        EXPECT_FALSE(Logs.Contains("is not on the station"));
        Logs.Claim("Saves/Crew Save.data: the saved crew module");
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            EXPECT_FALSE(Logs.Contains("Saves/Crew Save.data: the saved crew module"));
            const CrewMemberPtr worker = Crew().GetCrewById("001");
            ASSERT_TRUE(worker);
            EXPECT_EQ(worker->CardAmount, 6);
            if (c.Told > 0) {
                EXPECT_EQ(IdsOf(Module("power")->AllCrew), Ids{"001"});
                EXPECT_EQ(std::pair(worker->DormIndex, worker->BedIndex), std::pair(0, 0));
                if (*c.Mining) {
                    const CrewMemberPtr other = Crew().GetCrewById("002");
                    ASSERT_TRUE(other);
                    EXPECT_EQ(IdsOf(c.Pilot ? Module("mining")->AllSpecialCrew : Module("mining")->AllCrew),
                              Ids{"002"});
                    if (c.Pilot) {
                        EXPECT_EQ(other->ShuttleIndex, 2);
                    }
                    EXPECT_EQ(other->CurrentLevel, 4);
                }
                EXPECT_TRUE(Crew().UnassignedCrew.empty());
                for (const CrewMemberPtr& member : Crew().GetAllAssignedCrew()) {
                    EXPECT_EQ(member->CurrentState, CrewMemberState::Assigned);
                    EXPECT_TRUE(AgentOf(member)) << member->Id;
                }
            } else {
                EXPECT_EQ(Crew().UnassignedCrew.at(0), worker);
                EXPECT_FALSE(worker->ReturnsTo);
                EXPECT_EQ(Crew().GetAllAssignedCrew().size() + Crew().UnassignedCrew.size(), *c.Mining ? 2u : 1u);
            }
            // In the writer's order, whatever order the save was read in.
            std::vector<EModuleType> written;
            for (const Json& module : Saves.Saves.at("Crew Save")["Modules"].Items()) {
                written.push_back(CrewModuleExtender::GetTypeById(module["Id"].AsString()));
                EXPECT_GE(module["Index"].AsInt(), 0);
            }
            std::vector<EModuleType> standing{EModuleType::CommandModule, EModuleType::PowerModule,
                                              EModuleType::DormitoryModule, EModuleType::MiningModule};
            if (!c.PowerStands) std::erase(standing, EModuleType::PowerModule);
            EXPECT_EQ(written, standing);
            start % 2 == 0 ? Restart() : Kill();
        }
    }
}

// A member whose saved id names no template is told by the rest of the saves where they tell it: the hire card that
// was hired and is no other member's, where it is the one such card and the member the one such member, or, for an id
// that is no text, which the game never writes, the first template that no member holds and the deal does not offer.
// The member keeps its progress and its post under that id from then on, through restarts and a kill, and no deal
// offers it. An id of text that no card tells may be that of a template that a config took away: it is kept as it was,
// as is every member where the cards leave a choice.
TEST_F(CrewSavesTest, AMemberWhoseIdIsSpoiltIsToldByTheRestOfTheSaves) {
    struct Case {
        const char* Spoilt;
        const char* Member;
        const char* Cards;
        // The id that the member is given, or none for one kept as it was.
        const char* Told;
    };
    constexpr const char* kHired017 = R"({"Id": "017", "IsPurchased": true}, {"Id": "018"})";
    const Case cases[] = {
        {"text told by its card", R"("Id": "x")", kHired017, "017"},
        {"a number told by its card", R"("Id": 17)", kHired017, "017"},
        // The template that the deal offers stays for hire.
        {"null that no card tells", R"("Id": null)", R"({"Id": "002"})", "004"},
        {"none that no card tells", "", "", "002"},
        {"text that no card tells", R"("Id": "x")", R"({"Id": "001", "IsPurchased": true})", nullptr},
        {"a card and two without a template", R"("Id": "x")", kHired017, nullptr},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Spoilt);
        const bool two = std::string_view(c.Spoilt) == "a card and two without a template";
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(fmt::format(
            R"({{"Modules": [{{"Id": "power", "Index": 0, "AllCrew": [{{"Id": "001", "DormIndex": 0, "BedIndex": 0}},
                {{{}{}"DormIndex": 0, "BedIndex": 1, "CardAmount": 5, "CurrentLevel": 3, "WasAssigned": true}}]}}],
                "UnassignedCrew": [{{"Id": "003"}}{}]}})",
            c.Member, *c.Member ? ", " : "", two ? R"(, {"Id": "051"})" : ""));
        Saves.Saves["Crew Catalogue Save"] =
            Json::Parse(fmt::format(R"({{"Items": [{}], "TimeLeftBeforeUpdate": 100}})", c.Cards));
        Kill();
        // One that is no text is told so, in its place.
        EXPECT_EQ(Logs.Claim("AllCrew[1].Id: 17 is no id of a crew member; it tells nothing") ||
                      Logs.Claim("AllCrew[1].Id: null is no id") || Logs.Claim("AllCrew[1]: Id: none is no id"),
                  !std::string_view(c.Member).starts_with(R"("Id": ")"));
        Logs.Claim("has no template");
        Logs.Claim("tells that it is that member");
        Logs.Claim("which no member holds");
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            EXPECT_FALSE(Logs.Contains("which no member holds"));
            EXPECT_FALSE(Logs.Contains("tells that it is that member"));
            if (c.Told) {
                EXPECT_FALSE(Logs.Claim("has no template"));
                EXPECT_EQ(IdsOf(Module("power")->AllCrew), (Ids{"001", c.Told}));
                if (const CrewMemberPtr told = Crew().GetCrewById(c.Told)) {
                    EXPECT_EQ(std::tuple(told->CardAmount, told->CurrentLevel, told->BedIndex), std::tuple(5, 3, 1));
                    EXPECT_TRUE(AgentOf(told));
                }
                for (const auto& card : Get<IPurchaseCatalogueService>().Items) {
                    EXPECT_EQ(card->IsPurchased, card->CrewMember->Id == c.Told) << card->CrewMember->Id;
                }
            } else {
                Logs.Claim("has no template");
                EXPECT_EQ(IdsOf(Module("power")->AllCrew), Ids{"001"});
                const Json& written = Saves.Saves.at("Crew Save")["UnassignedCrew"];
                EXPECT_EQ(written.Items().size(), two ? 3u : 2u);
                EXPECT_EQ(written.Items().at(1)["CardAmount"].AsInt(), 5);
            }
            EXPECT_EQ(IdsOf(Crew().UnassignedCrew), Ids{"003"});
            start % 2 == 0 ? Restart() : Kill();
        }
    }
}

// Two members whose ids are spoilt beside the hired cards that no member holds: each card is the member whose saved
// needs alone have its template's steps; one whose id is no text and whom no card tells is given a free template of its
// steps. Where the steps leave a choice and the cards are as many as the members, each member is one of them, and takes
// them in their order, keeping its own progress and post, where both were out of play for good and warned of at every
// start; with fewer cards, one of them is of a template that a config took away, and both are kept as they were. It is
// told once at the start, and what is told holds through restarts and a kill.
TEST_F(CrewSavesTest, TwoSpoiltIdsAreToldByTheirCardsAndTheirSteps) {
    struct Case {
        const char* Spoilt;
        const char* First;
        const char* Second;
        const char* Cards;
        // The ids that the first and the second are given, or none for one kept as it was.
        const char* ToldFirst;
        const char* ToldSecond;
    };
    // The steps of the rare templates 020, 024 and 030, of the common 003, 009 and 017, and of the legendary ones.
    constexpr const char* kRare = R"("Health": {"Penalty": 4.5}, "Sleep": {"Penalty": 24, "Recovery": 22})";
    constexpr const char* kCommon = R"("Health": {"Penalty": 5}, "Sleep": {"Penalty": 28})";
    constexpr const char* kLegendary = R"("Health": {"Penalty": 3, "InitialValue": 100})";
    constexpr const char* kHired030And003 = R"({"Id": "030", "IsPurchased": true}, {"Id": "008"},
        {"Id": "003", "IsPurchased": true})";
    const Case cases[] = {
        {"two of text, each told by its steps", R"("Id": "zzz")", R"("Id": "yyy")", kHired030And003, "030", "003"},
        {"the same, the other way round", R"("Id": "yyy")", R"("Id": "zzz")", R"({"Id": "003", "IsPurchased": true},
            {"Id": "030", "IsPurchased": true})",
         "030", "003"},
        {"two that are no text, one of them told by its card", R"("Id": false)", R"("Id": null)",
         R"({"Id": "030", "IsPurchased": true}, {"Id": "044"})", "030", "045"},
        // Nothing tells which is which: taken in their order, they would swap their faces, names and progress.
        {"two alike, as many as the cards", R"("Id": "zzz")", R"("Id": "yyy")",
         R"({"Id": "024", "IsPurchased": true}, {"Id": "030", "IsPurchased": true})", "024", "030"},
        {"two alike, and one card", R"("Id": "zzz")", R"("Id": "yyy")", R"({"Id": "030", "IsPurchased": true})",
         nullptr, nullptr},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Spoilt);
        const bool alike = std::string_view(c.Spoilt).starts_with("two alike");
        const bool legendary = std::string_view(c.Second) == R"("Id": null)";
        // What the last start of the case before told of those that it kept.
        Logs.Claim("has no template; it is kept in the save");
        Logs.Claim("nothing tells which");
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(fmt::format(
            R"({{"Modules": [{{"Id": "power", "Index": 0, "AllCrew": [{{"Id": "001", "DormIndex": 0, "BedIndex": 0}},
                {{{}, {}, "DormIndex": 0, "BedIndex": 1, "CardAmount": 5, "CurrentLevel": 3, "WasAssigned": true}}]}}],
                "UnassignedCrew": [{{{}, {}, "CardAmount": 2, "CurrentLevel": 2}}]}})",
            c.First, kRare, c.Second,
            alike       ? kRare
            : legendary ? kLegendary
                        : kCommon));
        Saves.Saves["Crew Catalogue Save"] =
            Json::Parse(fmt::format(R"({{"Items": [{}], "TimeLeftBeforeUpdate": 100}})", c.Cards));
        Kill();
        // Each member is told once, those that the cards alike tell in the one warning of them.
        EXPECT_EQ(Logs.Count("Saves/Crew Save.data: the saved crew member") +
                      Logs.Count("Saves/Crew Save.data: a saved crew member"),
                  alike && c.ToldFirst ? 0 : 2);
        Logs.Claim("is no id of a crew member");
        Logs.Claim("tells that it is that member");
        Logs.Claim("which no member holds");
        EXPECT_EQ(Logs.Contains(R"(hire cards "024" and "030", hired and of no other member, whose steps they have )"
                                R"(alike; in their order, "zzz" is "024" and "yyy" is "030", each keeping its own )"
                                "progress and place"),
                  alike && c.ToldFirst);
        EXPECT_EQ(Logs.Claim("Saves/Crew Save.data: nothing tells which of the saved crew members \"zzz\" and \"yyy\", "
                             "whose ids name no template, is which of the hire cards"),
                  alike);
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            // Those kept as they were are told again, as every member kept for want of a template is.
            EXPECT_EQ(Logs.Claim("nothing tells which"), alike && !c.ToldFirst && start > 0);
            EXPECT_FALSE(Logs.Contains("tells that it is that member"));
            EXPECT_FALSE(Logs.Contains("which no member holds"));
            Logs.Claim("has no template; it is kept in the save");
            EXPECT_EQ(IdsOf(Module("power")->AllCrew), c.ToldFirst ? (Ids{"001", c.ToldFirst}) : Ids{"001"});
            EXPECT_EQ(IdsOf(Crew().UnassignedCrew), c.ToldSecond ? Ids{c.ToldSecond} : Ids{});
            for (const auto& [told, progress] :
                 {std::pair(c.ToldFirst, std::pair(5, 3)), std::pair(c.ToldSecond, std::pair(2, 2))}) {
                if (!told) continue;
                const CrewMemberPtr member = Crew().GetCrewById(told);
                EXPECT_TRUE(member) << told;
                if (member) {
                    EXPECT_EQ(std::pair(member->CardAmount, member->CurrentLevel), progress) << told;
                }
            }
            // A card stays for hire where the free template is given in its place.
            for (const auto& card : Get<IPurchaseCatalogueService>().Items) {
                const std::string& id = card->CrewMember->Id;
                const bool hired = std::string_view(c.Cards).find(fmt::format(R"("{}", "IsPurchased": true)", id)) !=
                                   std::string_view::npos;
                EXPECT_EQ(card->IsPurchased, hired) << id;
            }
            EXPECT_EQ(Saves.Saves.at("Crew Save")["UnassignedCrew"].Items().size(), c.ToldFirst ? 1u : 2u);
            start % 2 == 0 ? Restart() : Kill();
        }
    }
}

// A member whose saved id is spoilt into another member's, as "030" into "003" where 003 is on the station too, is
// told by the rest of the saves as a spoilt id is: the hired card that no other member holds and whose template has
// its steps. Both stay, each with its own progress, where the second was left out as a double and the first took
// 003's place with 030's progress, 030 gone from the station for good.
TEST_F(CrewSavesTest, AnIdSpoiltIntoAnotherMembersCostsNeitherMember) {
    constexpr const char* kRare = R"("Health": {"Penalty": 4.5}, "Sleep": {"Penalty": 24, "Recovery": 22})";
    constexpr const char* kCommon = R"("Health": {"Penalty": 5}, "Sleep": {"Penalty": 28})";
    Boot();
    for (const bool spoiltFirst : {true, false}) {
        SCOPED_TRACE(spoiltFirst ? "the spoilt record first" : "the spoilt record second");
        const std::string spoilt = fmt::format(
            R"({{"Id": "003", {}, "DormIndex": 0, "BedIndex": 1, "CardAmount": 5, "CurrentLevel": 3,
                "WasAssigned": true}})",
            kRare);
        const std::string own = fmt::format(
            R"({{"Id": "003", {}, "DormIndex": 0, "BedIndex": 0, "CardAmount": 2, "CurrentLevel": 2,
                "WasAssigned": true}})",
            kCommon);
        Saves.Saves.clear();
        Saves.Saves["Crew Save"] = Json::Parse(fmt::format(
            R"({{"Modules": [{{"Id": "power", "Index": 0, "AllCrew": [{}, {}]}}, {{"Id": "mining", "Index": 0}}]}})",
            spoiltFirst ? spoilt : own, spoiltFirst ? own : spoilt));
        Saves.Saves["Crew Catalogue Save"] = Json::Parse(
            R"({"Items": [{"Id": "030", "IsPurchased": true}, {"Id": "003", "IsPurchased": true}],
                "TimeLeftBeforeUpdate": 100})");
        Kill();
        EXPECT_TRUE(Logs.Claim(
            R"(Crew Save.data: the saved crew member "003" is written twice, this record without the steps of its )"
            R"(template, and the hire card "030", hired and of no other member, tells that it is that member)"));
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            EXPECT_FALSE(Logs.Contains("Crew Save.data: "));
            Ids power = IdsOf(Module("power")->AllCrew);
            std::ranges::sort(power);
            EXPECT_EQ(power, (Ids{"003", "030"}));
            for (const auto& [id, progress] : {std::pair("030", std::pair(5, 3)), std::pair("003", std::pair(2, 2))}) {
                const CrewMemberPtr member = Crew().GetCrewById(id);
                EXPECT_TRUE(member) << id;
                if (member) {
                    EXPECT_EQ(std::pair(member->CardAmount, member->CurrentLevel), progress) << id;
                }
            }
            Restart();
        }
    }
}

// A second record of a member that has the steps of its template and holds another's progress is told by nothing:
// the first is that member, and the second is kept in the save as it was, where it was lost as a double.
TEST_F(CrewSavesTest, ASecondRecordOfAMemberThatNothingTellsIsKeptInTheSave) {
    Saves.Saves["Crew Save"] = Json::Parse(
        R"({"Modules": [{"Id": "power", "Index": 0, "AllCrew": [
            {"Id": "003", "DormIndex": 0, "BedIndex": 1, "CardAmount": 5, "CurrentLevel": 3, "WasAssigned": true},
            {"Id": "003", "DormIndex": 0, "BedIndex": 0, "CardAmount": 2, "CurrentLevel": 2, "WasAssigned": true}]},
            {"Id": "mining", "Index": 0}]})");
    Boot();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_TRUE(Logs.Claim(R"(Crew Save.data: the saved crew member "003" is written twice, and this record is )"
                               "another member's, whom nothing tells; it is kept in the save as it was"));
        EXPECT_FALSE(Logs.Contains("Crew Save.data: "));
        EXPECT_EQ(IdsOf(Module("power")->AllCrew), Ids{"003"});
        EXPECT_EQ(Crew().GetCrewById("003")->CardAmount, 5);
        Get<CrewSaveService>().Save();
        const Json& kept = Saves.Saves.at("Crew Save")["UnassignedCrew"];
        ASSERT_EQ(kept.Items().size(), 1u);
        EXPECT_EQ(kept[0]["CardAmount"].AsInt(), 2);
        Restart();
    }
}

// A saved need is laid over the member's own: what it lacks, or cannot hold, is the template's, and the rest of the
// member stays.
TEST_F(CrewSavesTest, ANeedThatCannotBeReadCostsOnlyItself) {
    Saves.Saves["Crew Save"] = Json::Parse(
        R"({"UnassignedCrew": [{"Id": "001", "CardAmount": 3, "Fun": {"Penalty": -1, "CurrentValue": 10},
            "Sleep": {"CurrentValue": 40}}]})");
    Boot();

    const CrewMemberPtr member = Crew().GetCrewById("001");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->CardAmount, 3);
    EXPECT_EQ(member->Fun.CurrentValue(), 80);
    EXPECT_GT(member->Fun.Penalty(), 0);
    EXPECT_EQ(std::pair(member->Sleep.CurrentValue(), member->Sleep.MaxValue()), std::pair(40.0f, 100.0f));
    EXPECT_TRUE(Logs.Claim("the saved need Fun of crew member \"001\" cannot be read"));
}

// A need's maximum is never nothing: a saved one that is keeps the template's, where it brought the level down to
// nothing with it and killed the member.
TEST_F(CrewSavesTest, ASavedMaximumOfNothingCutsNoNeed) {
    Saves.Saves["Crew Save"] = Json::Parse(
        R"({"UnassignedCrew": [{"Id": "001", "Health": {"MaxValue": 0, "CurrentValue": 70},
            "Sleep": {"MaxValue": -5, "CurrentValue": 1e308}}]})");
    Boot();

    const CrewMemberPtr member = Crew().GetCrewById("001");
    ASSERT_TRUE(member);
    const auto need = [](const Parameter& p) { return std::pair(p.CurrentValue(), p.MaxValue()); };
    EXPECT_EQ(need(member->Health), std::pair(70.0f, 100.0f));
    EXPECT_EQ(need(member->Sleep), std::pair(100.0f, 100.0f));
    EXPECT_TRUE(Logs.Claim("Health.MaxValue: 0 is no maximum; 100 is kept"));
    EXPECT_TRUE(Logs.Claim("Sleep.MaxValue: -5 is no maximum; 100 is kept"));
}

// A published list of templates is read over the game's own by id: what an entry lacks is its own template's, wherever
// either list has it, and a template that it leaves out is the game's own, where each entry took the values of the
// template at its place and the templates past the list's end were gone. One of a new id that names no name is left
// out.
TEST(CrewTemplatesTest, APublishedListIsReadOverTheBuiltInTemplatesByTheirIds) {
    CrewMemberConfigurations read;
    ReadJson(Json::Parse(R"({"Crew": [{"id": "001", "price": 10}, {"id": "002", "price": 20},
        {"id": "003", "price": 30}]})"),
             read);
    ReadJson(Json::Parse(R"({"Crew": [{"id": "003", "rarity": 1}, {"id": "009"}]})"), read, ReadMode::Over);
    std::vector<std::pair<std::string, double>> templates;
    for (const CrewMemberConfig& config : read.Crew) templates.emplace_back(config.id, config.price);
    EXPECT_EQ(templates, (std::vector<std::pair<std::string, double>>{{"003", 30}, {"001", 10}, {"002", 20}}));
    EXPECT_EQ(read.Crew[0].rarity, RarityType::Rare);
}

}  // namespace
}  // namespace orbika::crew
