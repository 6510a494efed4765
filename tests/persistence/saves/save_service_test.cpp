#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "persistence/persistence_test.h"
#include "persistence/saves/local_storage_save_service.h"
#include "persistence/saves/save_package_installer.h"
#include "persistence/saves/save_preloader.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/flusher.h"
#include "support/system_calls.h"

namespace orbika::persistence {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Wallet {
    int Coins = 0;

    void Fields(Archive& a) { a("Coins", Coins); }
    bool operator==(const Wallet&) const = default;
};

std::string Envelope(std::string_view payload, int counter = 5) {
    return fmt::format(R"({{"BuildVersionData":{{"Version":"0.9","BuildNumber":7}},"SaveVersion":{},"Save":{}}})",
                       counter, payload);
}

class SaveServiceTest : public PersistenceTest {
protected:
    // The files land through calls that refuse a write while a test tells them to.
    SaveServiceTest() : PersistenceTest(&test::RefusingAWrite()) {}

    void SetUp() override {
        Resources::Override("BuildPipeline/buildNumber", " 7\n", "txt");
        Resources::Override("SaveService/SaveServiceSettings",
                            R"({"PreloadSavesList": [{"Key": ""}, {"Key": "early"}, {"Key": "early"}]})");
        Host.Device().ApplicationVersion = "1.2.3";
        Launch();
    }
    void TearDown() override { test::refusedWrite.On = false; }

    void AddInstallers(framework::InstallerContextView& root) override { root.AddInstaller<SavePackageInstaller>(); }

    ISaveService& Saves() { return Injections().Get<ISaveService>(); }

    std::string JsonOf(const std::string& key) {
        std::string json;
        Saves().TryReadJson(key, json, {});
        return json;
    }

    int CounterIn(const std::string& key) { return Json::Parse(JsonOf(key))["SaveVersion"].AsInt(); }
};

TEST_F(SaveServiceTest, TheFileFormatStaysWhatPlayersAlreadyHave) {
    // Made by `openssl enc -aes-256-cbc -a -A` with the key and vector of assets/EncodingSettings.json.
    const std::string file =
        "qjIauD1dYjNbNQ5y7zd+7bHbP8MkjW4LpyucFQT+aBuTl6hj5cgMqeTXzL2WHJsk"
        "GN+5Gb1Uyxw3WBfAkhLzTPvPP/mpxqUHmg6STkLg6PPvdfqzcasjiCmwbOg55LPr";

    Saves().Save(Wallet{12}, "Boosters/first one");
    Launch();

    EXPECT_TRUE(IsBooted);
    EXPECT_EQ(JsonOf("Boosters/first one"),
              R"({"BuildVersionData":{"Version":"1.2.3","BuildNumber":7},"SaveVersion":0,"Save":{"Coins":12}})");
    EXPECT_EQ(Files.Read("Saves/Boosters/first one.data"), file);
    EXPECT_EQ(Saves().Load<Wallet>("Boosters/first one"), Wallet{12});
}

TEST_F(SaveServiceTest, OptionsChangeTheFile) {
    const SaveOptionsRequest options{.Extension = ".json", .IsExplicit = true, .IsEncoding = false};

    Saves().Save(Wallet{3}, "wallet", options);

    EXPECT_THAT(Files.Read("Saves/wallet.json").value(), HasSubstr(R"(Wallet","Coins":3})"));
    EXPECT_EQ(Saves().Load<Wallet>("wallet", options), Wallet{3});
}

// A plain file reads as its encrypted twin does, and one that reads is never told of as damaged: the envelope of 4444
// coins is as long as Base64 may be, with no blank, and was taken for a text that failed to decrypt. One that does
// not read is told of by its file, whatever spoilt it: a byte outside Base64 in an encrypted file went unsaid.
TEST_F(SaveServiceTest, APreloadedKeyLoadsExactlyAsItsFile) {
    const std::pair<std::string, std::optional<Wallet>> cases[] = {
        {Envelope(R"({"Coins":4,"Retired":1})"), Wallet{4}},
        {Envelope(R"({"Coins":4444})"), Wallet{4444}},
        {Envelope("{}"), Wallet{}},
        {Envelope(R"("{\"Coins\":6}")"), Wallet{6}},
        {R"({"Coins":8})", Wallet{8}},
        {R"({"Coins":8,"Retired":1})", std::nullopt},
        {Envelope(R"({},"Extra":1)"), std::nullopt},
        {Envelope("null"), std::nullopt},
        {Envelope(R"({"Coins":"many"})"), Wallet{}},
        {Envelope("7"), std::nullopt},
        {Envelope(R"({"Coins":4})").substr(0, 50), std::nullopt},
        {R"({"Save":{"Coins":4}})", std::nullopt},
        {"", std::nullopt},
        {"AAAABBBBCCCCDDDD", std::nullopt},
        {"AAAABBBB{CCCDDDD", std::nullopt},
        {std::string("\xFF\0\x01", 3), std::nullopt},
        {std::string(50000, '['), std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        Files.Write("Saves/early.data", text);
        Files.Write("Saves/late.data", text);
        Launch();
        // The boot's preloading reads the text alone.
        Logs.Claim("Local save loaded");

        EXPECT_TRUE(IsBooted);
        EXPECT_EQ(Saves().Load<Wallet>("early"), expected) << text.substr(0, 200);
        EXPECT_EQ(Saves().Load<Wallet>("late"), expected) << text.substr(0, 200);
        if (expected) {
            EXPECT_FALSE(Logs.Contains("Can't parse save data: " + text)) << text;
        }
        // A member of the wrong type costs that member alone, with a warning that names the file and the field.
        if (text == Envelope(R"({"Coins":"many"})")) {
            EXPECT_EQ(Logs.Count("early.data: Save.Coins: expected an integer, found a string; 0 is kept"), 1);
            Logs.Claim("early.data");
            Logs.Claim("late.data");
        }
        // A load that failed is never told of as loaded.
        for (const char* key : {"early", "late"}) {
            EXPECT_EQ(Logs.Claim(fmt::format("Local save loaded: {}", key)), expected || text == Envelope("null"))
                << key << ": " << text.substr(0, 200);
        }
        // The envelope of no save is none, and no damage; any other that does not load is told of by its file.
        if (expected || text == Envelope("null")) continue;
        for (const char* key : {"early", "late"}) {
            const std::string path = fmt::format("{}/Saves/{}.data", Host.DataFolder(), key);
            if (text == Envelope("7")) {
                EXPECT_TRUE(Logs.Contains("Can't parse save data: " + path));
            }
            EXPECT_TRUE(std::ranges::any_of(Logs.Lines(),
                                            [&](const test::LogCapture::Line& line) {
                                                return line.Type != LogType::Log &&
                                                       line.Text.find(path) != std::string::npos;
                                            }))
                << key << ": " << text.substr(0, 200);
            Logs.Claim(path);
        }
    }
}

// No save the game writes comes near the cap, so a longer file is damaged, whatever it holds, and is not read whole:
// one of 1 GB took 23 s and 4 GB of memory to be found so.
TEST_F(SaveServiceTest, AFileLongerThanAnySaveIsDamagedUnread) {
    const std::string padded = Envelope(R"({"Coins":4})") + std::string(platform::kMostRecordBytes, ' ');
    Files.Write("Saves/early.data", padded);
    Files.Write("Saves/late.data", padded);
    Launch();

    EXPECT_EQ(Saves().Load<Wallet>("early"), std::nullopt);
    EXPECT_EQ(Saves().Load<Wallet>("late"), std::nullopt);
    std::string json = "before";
    EXPECT_TRUE(Saves().TryReadJson("late", json, {}));
    EXPECT_EQ(json, "");
}

TEST_F(SaveServiceTest, ThePreloadCacheFollowsSavesAndDeletions) {
    Saves().Save(1, "early");
    Launch();
    Saves().Save(2, "early");
    Saves().Save(2, "late");
    Files.Write("Saves/early.data", "never read");

    EXPECT_EQ(Saves().Load<int>("early"), 2);
    EXPECT_FALSE(Injections().Get<ISavePreloader>().IsPreloaded("late"));

    Saves().DeleteSave("early");
    EXPECT_EQ(Saves().Load<int>("early"), std::nullopt);
}

TEST_F(SaveServiceTest, PlainValuesAreConverted) {
    Files.Write("Saves/half.data", Envelope("2.5"));
    Files.Write("Saves/junk.data", "not json");
    int kept = 9;

    // A fraction is no whole number: the value keeps its default with a warning, as for "NaN".
    EXPECT_EQ(Saves().Load<int>("half"), 0);
    EXPECT_TRUE(Logs.Claim("half.data: Save: 2.5 is no whole number; 0 is kept"));
    EXPECT_EQ(Saves().Load<std::string>("junk"), "not json");
    EXPECT_FALSE(Saves().TryToLoad("junk", kept));
    EXPECT_EQ(kept, 9);
}

TEST_F(SaveServiceTest, CountersStartAtALoadAndCountRefusedSaves) {
    Saves().Save(1, "fresh");
    Saves().Save(1, "fresh");
    EXPECT_EQ(CounterIn("fresh"), 0);

    Files.Write("Saves/old.data", Envelope("1", 5));
    int value = 0;
    LocalSaveVersionData version;
    ASSERT_TRUE(Saves().TryToLoad("old", value, version));
    EXPECT_EQ(version.CurrentBuildVersionData->Version.ToString(), "0.9");
    EXPECT_FALSE(version.IsVersionsEquals);
    EXPECT_TRUE(version.IsBuildNumbersEquals);

    Saves().Save(1, "old", 40);
    EXPECT_EQ(CounterIn("old"), 40);
    Saves().SetSaveState(false);
    Saves().Save(1, "old");
    Saves().SetSaveState(true);
    Saves().Save(1, "old");
    EXPECT_EQ(CounterIn("old"), 7);
}

TEST_F(SaveServiceTest, OnlyAForcedRoundPassesAShutGate) {
    int rounds = 0;
    Saves().OnSaveAll.Add(this, [&] { Saves().Save(++rounds, "rounds"); });
    TheWorld.SetFocus(false);
    TheWorld.SetFocus(true);
    EXPECT_EQ(Saves().Load<int>("rounds"), 1);

    Saves().SetSaveState(false);
    TheWorld.SetFocus(false);
    Saves().Save(99, "rounds");
    EXPECT_EQ(Logs.Count("Save isn't allowed"), 2);
    EXPECT_EQ(Saves().Load<int>("rounds"), 1);

    Saves().OnSaveAll.Add(this, [] { throw std::runtime_error("broken listener"); });
    EXPECT_THROW(Saves().SaveAll(true), std::runtime_error);
    EXPECT_EQ(Saves().Load<int>("rounds"), 2);
    EXPECT_FALSE(Saves().IsSaveAllowed());
}

// As on a full disk: a save that cannot be written is logged, and whoever saved goes on, so that a boot command or a
// frame that saves does not end there. The game reads what it saved, the file keeps what it held until the disk takes
// the save, and a background save reports the trouble to its caller.
TEST_F(SaveServiceTest, AFailedWriteIsLoggedAndHeldUntilTheDiskTakesIt) {
    Saves().Save(1, "early");
    Launch();
    test::refusedWrite.PathEnd = "/Saves/early.data.unfinished";
    test::refusedWrite.On = true;
    const auto onDisk = [&] {
        std::ifstream file(Files.Root() + "/Saves/early.data");
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string first = onDisk();

    EXPECT_NO_THROW(Saves().Save(2, "early"));
    std::exception_ptr error;
    Saves().SaveAsynchronously(3, "early", {this, [&](std::exception_ptr raised) { error = raised; }});

    // The writer's failure is logged at a poll, which may come after the one that ran the caller's report: wait for
    // both.
    const std::string failure = "Cannot write " + Files.Root() + "/Saves/early.data: Input/output error";
    EXPECT_TRUE(AwaitBackground([&] { return error != nullptr && Logs.Contains(failure); }));
    EXPECT_NE(error, nullptr);
    EXPECT_TRUE(Logs.Contains(failure));
    EXPECT_EQ(Saves().Load<int>("early"), 3);
    EXPECT_EQ(onDisk(), first);

    test::refusedWrite.On = false;
    Files.WaitForWrites();
    EXPECT_TRUE(AwaitBackground([&] { return !Files.WriteTrouble(); }));
    Launch();
    EXPECT_EQ(Saves().Load<int>("early"), 3);
    EXPECT_NE(onDisk(), first);
}

TEST_F(SaveServiceTest, ARoundCanBeWrittenInTheBackground) {
    Saves().OnSaveAll.Add(this, [&] { Saves().Save(4, "a"); });
    Saves().SetSaveState(false);
    bool done = false;

    Saves().SaveAllAsynchronously(true, {this, [&](std::exception_ptr error) { done = !error; }});

    EXPECT_FALSE(done);
    EXPECT_TRUE(AwaitBackground([&] { return done; }));
    EXPECT_EQ(Saves().Load<int>("a"), 4);
}

// What a frame saves and deletes, and the records it asks to have saved, lands together once the frame is over, and
// loads in the frame see it at once; a record asked for several times is saved once. Outside a frame, all happens at
// once.
TEST_F(SaveServiceTest, AFrameSavesLandTogetherAtItsEnd) {
    Saves().Save(Wallet{90}, "chest");
    Files.WaitForWrites();
    int recordSaves = 0;
    const Callback<> saveRecord{this, [&] { Saves().Save(++recordSaves, "record"); }};
    const auto landed = [&](const std::string& key) { return std::filesystem::exists(Files.Root() + "/Saves/" + key); };
    TheWorld.On(Phase::Update).Add(this, [&] {
        Saves().Save(Wallet{150}, "wallet");
        Saves().DeleteSave("chest");
        for (int i = 0; i < 3; ++i) Saves().SaveAtEndOfFrame(saveRecord);
        EXPECT_EQ(Saves().Load<Wallet>("wallet"), Wallet{150});
        EXPECT_EQ(Saves().Load<Wallet>("chest"), std::nullopt);
        EXPECT_FALSE(landed("wallet.data"));
        EXPECT_TRUE(landed("chest.data"));
        EXPECT_EQ(recordSaves, 0);
    });
    StepFrames();
    TheWorld.On(Phase::Update).RemoveAll(this);

    EXPECT_EQ(recordSaves, 1);
    Files.WaitForWrites();
    EXPECT_TRUE(landed("wallet.data") && landed("record.data"));
    EXPECT_FALSE(landed("chest.data"));
    Saves().SaveAtEndOfFrame(saveRecord);
    EXPECT_EQ(Saves().Load<int>("record"), 2);
}

// A kill while a frame's saves were renamed and deleted: the next start finishes them before anything reads a save,
// and drops a twin that no whole note names, beside a save or beside one of the data folder's own files.
TEST_F(SaveServiceTest, AStartFinishesAnInterruptedFrame) {
    for (const std::string key : {"a", "b", "d"}) Saves().Save(1, key);
    Files.WaitForWrites();
    // What the kill left, at names that only the file layer itself writes.
    const auto left = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(Files.Root() + "/" + name) << bytes;
    };
    for (const std::string twin : {"a", "b", "c"}) left("Saves/" + twin + ".data.unfinished", Envelope("2"));
    left("preferences.json.unfinished", "{");
    left("notifications.json.unfinished", "{");
    left(std::string(platform::kLandingNoteName),
         platform::WriteLandingNote(
             {.Renames = {{"Saves/a.data.unfinished", "Saves/a.data"}, {"Saves/b.data.unfinished", "Saves/b.data"}},
              .Deletes = {"Saves/d.data"}}));
    Launch();

    EXPECT_EQ(Saves().Load<int>("a"), 2);
    EXPECT_EQ(Saves().Load<int>("b"), 2);
    EXPECT_EQ(Saves().Load<int>("c"), std::nullopt);
    EXPECT_EQ(Saves().Load<int>("d"), std::nullopt);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Files.Root())) {
        EXPECT_FALSE(entry.path().native().ends_with(".unfinished")) << entry.path();
    }
}

// A save point every minute of play saves what the listeners of a round keep, in the frame's group.
TEST_F(SaveServiceTest, AMinuteOfPlayMakesASavePoint) {
    int rounds = 0;
    Saves().OnSaveAll.Add(this, [&] { Saves().Save(++rounds, "rounds"); });
    StepSeconds(LocalStorageSaveService::kSavePointSeconds - 1);
    EXPECT_EQ(rounds, 0);
    StepSeconds(2);
    EXPECT_EQ(Saves().Load<int>("rounds"), 1);

    Saves().SetSaveState(false);
    StepSeconds(LocalStorageSaveService::kSavePointSeconds + 1);
    EXPECT_EQ(rounds, 1);
    EXPECT_FALSE(Logs.Contains("Save isn't allowed"));
}

TEST_F(SaveServiceTest, KeysCannotLeaveTheSavesFolder) {
    Files.Write("victim.data", Envelope("1"));

    for (const std::string& key : {std::string("../victim"), std::string("a/../../victim"), Files.FullPath("victim")}) {
        Saves().Save(2, key);
        EXPECT_EQ(Saves().Load<int>(key), std::nullopt);
        Saves().DeleteSave(key);
    }

    EXPECT_TRUE(Saves().LoadAll<int>("..").empty());
    EXPECT_EQ(Files.Read("victim.data"), Envelope("1"));
    EXPECT_TRUE(Files.ListFilesAtAnyDepth("Saves").empty());
}

TEST_F(SaveServiceTest, FoldersAreListedAndEmptiedDespiteTheGate) {
    Saves().Save(Wallet{1}, "Boosters/a");
    Saves().Save(Wallet{9}, "Boosters/deeper/b");
    Saves().Save(Wallet{9}, "top");
    Files.Write("Saves/Boosters/broken.data", "{");
    std::vector<Wallet> sound;
    Saves().SetSaveState(false);

    Saves().LoadAllAsynchronously<Wallet>("Boosters", {this, [&](const std::vector<Wallet>& all) { sound = all; }});
    EXPECT_THAT(sound, ElementsAre(Wallet{1}));
    EXPECT_THAT(Saves().LoadAll<Wallet>("Boosters"), ElementsAre(Wallet{1}, Wallet{}));

    Saves().DeleteAllSaves();
    EXPECT_TRUE(Files.ListFilesAtAnyDepth("Saves").empty());
    EXPECT_TRUE(Logs.Contains("/Saves/Boosters deleted with files."));
}

// The saves' folder may be a folder of the player's, reached through a link: a wipe takes what the game wrote there,
// and leaves the rest. At the top, the files of the keys that its run read, whatever they hold, and every other file
// that reads as a save, as one that an earlier run wrote or a record set up by hand in plain JSON, which the next game
// would read; the folders of keys, of its run or of any build, but for what else they hold. A file of the player's
// named as a save that reads as none, and a folder that no key names, stay, whatever they hold.
TEST_F(SaveServiceTest, AWipeTakesWhatTheGameWroteAndLeavesWhatElseTheFolderHolds) {
    const std::string boosters = std::string(platform::kBoostersFolder);
    Saves().Save(Wallet{1}, boosters + "/a");
    Saves().Save(Wallet{2}, "Crates/deeper/b");
    Saves().Save(Wallet{9}, "top");
    Saves().Save(Wallet{8}, "spoilt");
    Files.Write("Saves/notes.txt", "mine");
    Files.Write("Saves/results.data", "the player's");
    Files.Write("Saves/byhand.data", R"({"Coins":5000})");
    Files.Write("Saves/number.data", "10");
    Files.Write("Saves/Earlier/deeper/c.data", "the player's too");
    Files.Write("Saves/Photos/a.jpg", "jpg");
    Files.Write("Saves/Photos/b.data", "the player's");
    Files.Write("Saves/Crates/deeper/mine.jpg", "jpg");
    // A run that reads two keys: one of them found spoilt, which is the game's all the same.
    Launch();
    Files.Write("Saves/spoilt.data", "{");
    EXPECT_EQ(Saves().Load<Wallet>("Crates/deeper/b"), Wallet{2});
    EXPECT_FALSE(Saves().Load<Wallet>("spoilt"));

    Saves().DeleteAllSaves();
    EXPECT_THAT(Files.ListFilesAtAnyDepth("Saves"),
                ElementsAre("Crates/deeper/mine.jpg", "Earlier/deeper/c.data", "Photos/a.jpg", "Photos/b.data",
                            "notes.txt", "results.data"));
    EXPECT_FALSE(Files.FolderExists("Saves/" + boosters));
}

TEST_F(SaveServiceTest, KeptSavesOutliveTheDeletionUntouchedAtAnyDepth) {
    Saves().Save(Wallet{1}, "Boosters/a");
    Saves().Save(Wallet{9}, "Boosters/deeper/b");
    Saves().Save(std::string("1.0"), "top");
    Saves().Save(Wallet{3}, "gone");
    const std::optional<std::string> top = Files.Read("Saves/top.data");
    const std::optional<std::string> deep = Files.Read("Saves/Boosters/deeper/b.data");

    Saves().DeleteAllSavesExcept({"top", "Boosters/deeper/b", "never-saved", "../escape"}, UnreadFiles::Kept);
    EXPECT_THAT(Files.ListFilesAtAnyDepth("Saves"), ElementsAre("Boosters/deeper/b.data", "top.data"));
    EXPECT_EQ(Files.Read("Saves/top.data"), top);
    EXPECT_EQ(Files.Read("Saves/Boosters/deeper/b.data"), deep);
    EXPECT_TRUE(Logs.Claim("isn't a path inside the saves folder"));
}

}  // namespace
}  // namespace orbika::persistence
