#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include <fmt/ranges.h>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/landing_note.h"
#include "platform/lock_file.h"
#include "support/bounded_waits.h"
#include "support/deletion.h"
#include "support/log_capture.h"
#include "support/power_cuts.h"
#include "support/system_calls.h"

// A namespace of its own: the tests of a folder are compiled as one.
namespace orbika::platform::power_cut {
namespace {

using test::PowerCuts;
using Tree = PowerCuts::Tree;
using Call = PowerCuts::Call;

// Few enough for every run of the tests: a case that offers more is sampled.
constexpr std::uint64_t kMostChoices = 10'000;
// On a disk without syncs for folders every change since the record began is a choice at each moment, and nearly each
// draw a state of its own: the sweeps of a landing there draw a quarter as many, which still meet a fault that a part
// of the states show many times over.
constexpr std::uint64_t kMostChoicesWithoutFolderSyncs = kMostChoices / 4;

// The disks that the sweeps cut on: one that syncs its folders' names, and one whose syncs of a folder answer that it
// has none (EINVAL), which the layer counts as done.
constexpr std::array kEachDisk = {PowerCuts::Kind::SyncsFolders, PowerCuts::Kind::WithoutFolderSyncs};
std::string On(PowerCuts::Kind kind) {
    return kind == PowerCuts::Kind::WithoutFolderSyncs ? ", on a disk without syncs for folders" : "";
}

// Retries what the writer holds, as its own retries do, until it reports no trouble or a hundred tries have passed.
void RetryUntilClear(Files& files) {
    for (int tries = 0; tries < 100 && files.WriteTrouble(); ++tries) {
        files.RetryHeld();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        test::WaitForWrites(files);
    }
}

bool IsTwin(const std::string& path) { return path.ends_with(kUnfinishedSuffix); }

// A group as a frame makes one: files written, or deleted for no bytes, and folders emptied and removed.
struct Group {
    std::map<std::string, std::optional<std::string>> Changes;
    std::vector<std::string> Emptied;

    void JoinTo(Files& files) const {
        for (const auto& [path, bytes] : Changes) {
            if (bytes) {
                files.WriteBehind(path, *bytes);
            } else {
                files.DeleteBehind(path);
            }
        }
        for (const std::string& folder : Emptied) files.DeleteFolderBehind(folder);
        files.CommitBehind();
    }

    Tree AppliedTo(Tree tree) const {
        for (const auto& [path, bytes] : Changes) {
            if (bytes) {
                tree[path] = *bytes;
            } else {
                tree.erase(path);
            }
        }
        for (const std::string& folder : Emptied) {
            std::erase_if(tree, [&](const auto& entry) { return entry.first.starts_with(folder + "/"); });
        }
        return tree;
    }
};

// What a start can tell apart: the files but the twins, and the folders that a group removes. A folder that a twin
// needed may stay empty, which changes no file.
Tree Visible(const Tree& tree, const std::vector<Group>& groups) {
    Tree visible;
    for (const auto& [path, bytes] : tree) {
        const bool isRemoved = std::ranges::any_of(groups, [&](const Group& group) {
            return std::ranges::any_of(group.Emptied,
                                       [&](const std::string& folder) { return path.starts_with(folder + "/"); });
        });
        // The lock's own files name the lock, which no start reads as the game.
        if (!IsTwin(path) && !IsLockFileName(path) && (!path.ends_with('/') || isRemoved))
            visible.insert({path, bytes});
    }
    return visible;
}

// The trees that groups landing in order pass through: none landed, the first, the first two, and so on.
std::vector<Tree> Landings(const Tree& old, const std::vector<Group>& groups) {
    std::vector<Tree> landings = {Visible(old, groups)};
    Tree tree = old;
    for (const Group& group : groups) {
        tree = group.AppliedTo(tree);
        landings.push_back(Visible(tree, groups));
    }
    return landings;
}

// The real calls of a disk without syncs for folders, whose every sync of a folder answers so, and whose syncs of a
// file return at once.
const SystemCalls kWithoutFolderSyncs = test::RealCallsBut([](SystemCalls& calls) {
    calls.DataSync = [](int) { return 0; };
    calls.SyncFolder = [](int) {
        errno = EINVAL;
        return -1;
    };
});

// A start as the host and the save service make it, on the real calls of that disk. It skips the waits for the disk,
// which change nothing that it finds; a disk without syncs for folders answers each with what it answers, from which
// the start learns what it is.
Tree Start(const std::string& folder, PowerCuts::Kind kind = PowerCuts::Kind::SyncsFolders) {
    {
        const bool isWithout = kind == PowerCuts::Kind::WithoutFolderSyncs;
        Files files(folder, isWithout ? Durability::Flushed : Durability::Cached,
                    isWithout ? kWithoutFolderSyncs : RealSystemCalls());
        files.Recover();
        test::WaitForWrites(files);
    }
    return PowerCuts::Read(folder);
}

std::string Describe(const Tree& tree) {
    std::vector<std::string> lines;
    for (const auto& [path, bytes] : tree) lines.push_back(fmt::format("{} = \"{}\"", path, bytes));
    return fmt::format("{}", fmt::join(lines, ", "));
}

// Tells the test's record how many states a sweep started, from how many moments, and how long it took.
void RecordSweep(const std::string& what, const PowerCuts::States& states,
                 std::chrono::steady_clock::time_point began) {
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    testing::Test::RecordProperty(
        what, fmt::format("{} states from {} moments and {} choices{}, {:.2f} s", states.Trees.size(), states.Moments,
                          states.Choices, states.IsSampled ? " (sampled)" : "", took));
}

// Whether each file, and each folder that a group removes, is as one of the outcomes has it, or absent where one of
// them lacks it: what a cut leaves of the groups on a disk that keeps a folder's names in no order, where a start is
// to find each file whole, as one group or another left it, and never one that no group wrote.
bool IsEachFileOf(const Tree& tree, const std::vector<Tree>& outcomes) {
    std::set<std::string> paths;
    for (const Tree& outcome : outcomes) {
        for (const auto& [path, bytes] : outcome) paths.insert(path);
    }
    for (const auto& [path, bytes] : tree) paths.insert(path);
    const auto valueIn = [](const Tree& in, const std::string& path) {
        const auto found = in.find(path);
        return found == in.end() ? std::nullopt : std::optional(found->second);
    };
    return std::ranges::all_of(paths, [&](const std::string& path) {
        return std::ranges::any_of(outcomes,
                                   [&](const Tree& outcome) { return valueIn(outcome, path) == valueIn(tree, path); });
    });
}

// Whether a start made one of the outcomes of the cuts: on a disk that syncs its folders one of the trees themselves,
// and on one without syncs for folders each file as one of them has it.
bool IsOutcome(const PowerCuts& cuts, const Tree& started, const std::vector<Tree>& outcomes) {
    if (cuts.DiskKind() == PowerCuts::Kind::WithoutFolderSyncs) return IsEachFileOf(started, outcomes);
    return std::ranges::find(outcomes, started) != outcomes.end();
}

// Puts each state that a cut during the record could leave in a fresh folder, starts on it, and finds one of the
// outcomes, with no twin left where the start clears them. Tells how many states there were.
// Where `mixed` is given, it counts the states that a start made with files of different outcomes.
size_t ExpectEachCutStarts(const PowerCuts& cuts, const std::vector<Tree>& outcomes, const std::vector<Group>& groups,
                           const std::string& folder, const std::string& what, size_t* mixed = nullptr) {
    const auto began = std::chrono::steady_clock::now();
    const PowerCuts::States states = cuts.Cuts(kMostChoices);
    int faults = 0;
    for (const Tree& state : states.Trees) {
        PowerCuts::Materialise(state, folder);
        const Tree started = Start(folder, cuts.DiskKind());
        const bool isTwinLeft = std::ranges::any_of(started, [](const auto& entry) {
            const std::string& path = entry.first;
            return IsTwin(path) && (path.find('/') == path.npos || path.starts_with("Saves/"));
        });
        const Tree visible = Visible(started, groups);
        if (mixed && std::ranges::find(outcomes, visible) == outcomes.end()) ++*mixed;
        if ((!IsOutcome(cuts, visible, outcomes) || isTwinLeft) && ++faults <= 3) {
            ADD_FAILURE() << what << ": a cut left\n  " << Describe(state) << "\nand a start made of it\n  "
                          << Describe(started);
        }
    }
    RecordSweep(what, states, began);
    EXPECT_EQ(faults, 0) << what << ": of " << states.Trees.size() << " states";
    return states.Trees.size();
}

class PowerCut : public testing::Test {
protected:
    // Makes the folder hold the tree, as a played game had left it on the disk.
    void Arrange(const Tree& tree) { PowerCuts::Materialise(tree, Data()); }
    std::string Data() const { return _temporary.Path() + "/data"; }
    std::string Scratch() const { return _states.Path() + "/cut"; }

    // A game whose try of `dying` dies at the failures set in `cuts`.
    void Die(PowerCuts& cuts, const Group& dying, const std::string& what) const {
        cuts.DieAfterTheFailures();
        // Never ended, as its landing never returns; kept where the leak check finds it.
        static auto* const dead = new std::vector<Files*>;
        dead->push_back(new Files(Data(), Durability::Flushed, PowerCuts::Calls()));
        dying.JoinTo(*dead->back());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!cuts.HasDied() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(cuts.HasDied()) << what;
    }
    // The same, and the next start, which recovers the folder and lands `later` whole.
    void DieThenLand(PowerCuts& cuts, const Group& dying, const Group& later, const std::string& what) const {
        Die(cuts, dying, what);
        if (testing::Test::HasFatalFailure()) return;
        Files files(Data(), Durability::Flushed, PowerCuts::Calls());
        files.Recover();
        later.JoinTo(files);
        test::WaitForWrites(files);
        ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
    }
    // A game started on the played folder at data/orbika, whose folder `damage` changes behind its back (or arms its
    // files to, as the landing goes), and which then lands `kWallet`, whole; the power is cut at every moment of that
    // landing alone, and a start must make of each cut one of `outcomes` or, where `orNone` holds, no folder or one
    // that holds no file.
    // With other calls than the model's own, as those of a file system that cannot exchange two names, or on a disk
    // without syncs for folders, where a fill exchanges none, the group lands twice, the second landing ending what the
    // first left for a later one.
    // `landed`, where given, is the folder as the landings leave it, where it is not the played one with the group.
    // `outcomesAt`, where given, tells the outcomes of a cut at each moment of the landing in their place, as those
    // of a deletion that walks the folder as it lands, which a cut stops where it had come to.
    using OutcomesAt = std::function<std::vector<Tree>(size_t moment)>;
    void CutTheLandingAfter(const std::function<void(const std::string& root, Files& files)>& damage,
                            const std::vector<Tree>& outcomes, bool orNone, const std::string& what,
                            const SystemCalls& calls = PowerCuts::Calls(), const Tree* landed = nullptr,
                            const OutcomesAt& outcomesAt = {});
    // The sweeps of a folder that lost files, on the disk of `_landingDisk`, each named with `on`.
    void ExpectEachFillAfterALossIsWholeOrNot(const std::string& on);
    // The disk that CutTheLandingAfter records on, from the game's start on.
    PowerCuts::Kind _landingDisk = PowerCuts::Kind::SyncsFolders;
    // The moment that the landing under way has come to, as a deletion beside it marks what it did.
    size_t Now() const {
        const PowerCuts* recording = _recording;
        return recording ? recording->Moments() - 1 : 0;
    }

private:
    const TemporaryFolder _temporary;
    const test::StatesFolder _states;
    std::atomic<const PowerCuts*> _recording = nullptr;
};

const Tree kPlayed = {
    {"preferences.json", "old preferences"},
    {"Saves/", ""},
    {"Saves/Wallet.data", "old wallet"},
    {"Saves/Missions.data", "old missions"},
    {"Saves/Units/", ""},
    {"Saves/Units/Drill.data", "old drill"},
    {"Saves/Gone.data", "old gone"},
    {"Saves/Boosters/", ""},
    {"Saves/Boosters/a.data", "old a"},
    {"Saves/Boosters/b/", ""},
    {"Saves/Boosters/b/c.data", "old c"},
};

// A frame's group of several files, in a folder made for it too, with the preferences beside the saves.
const Group kFrame = {.Changes = {{"Saves/Wallet.data", "new wallet"},
                                  {"Saves/Missions.data", "new missions"},
                                  {"Saves/Units/Drill.data", "new drill"},
                                  {"Saves/Deep/er/New.data", "new file"},
                                  {"preferences.json", "new preferences"}}};

// One file's group.
const Group kWallet = {.Changes = {{"Saves/Wallet.data", "new wallet"}}};

void PowerCut::CutTheLandingAfter(const std::function<void(const std::string& root, Files& files)>& damage,
                                  const std::vector<Tree>& outcomes, bool orNone, const std::string& what,
                                  const SystemCalls& calls, const Tree* landed, const OutcomesAt& outcomesAt) {
    const test::LogCapture log;
    const std::string root = Data() + "/orbika";
    _recording = nullptr;
    Arrange({});
    PowerCuts::Materialise(kPlayed, root);
    std::optional<PowerCuts> start(std::in_place, Data(), _landingDisk);
    // Records until the lock has gone, which deletes its lock file.
    std::optional<PowerCuts> recording;
    Files files(root, Durability::Flushed, calls);
    FolderLock lock(root, *files.LandingDisk());
    files.SetLock(lock);
    files.Recover();
    start.reset();
    damage(root, files);
    PowerCuts& cuts = recording.emplace(Data(), _landingDisk);
    _recording = &cuts;
    kWallet.JoinTo(files);
    test::WaitForWrites(files);
    if (&calls != &PowerCuts::Calls() || _landingDisk == PowerCuts::Kind::WithoutFolderSyncs) {
        kWallet.JoinTo(files);
        test::WaitForWrites(files);
    }
    ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
    EXPECT_EQ(cuts.TakeInUnseenChanges(), 0u) << what;
    ASSERT_EQ(Visible(PowerCuts::Read(root), {kWallet}),
              landed ? *landed : kWallet.AppliedTo(Visible(kPlayed, {kWallet})))
        << what;

    const auto began = std::chrono::steady_clock::now();
    const PowerCuts::States states =
        cuts.Cuts(_landingDisk == PowerCuts::Kind::WithoutFolderSyncs ? kMostChoicesWithoutFolderSyncs : kMostChoices);
    _recording = nullptr;
    int faults = 0;
    for (size_t index = 0; index < states.Trees.size(); ++index) {
        const Tree& state = states.Trees[index];
        PowerCuts::Materialise(state, Scratch());
        const std::string made = Scratch() + "/orbika";
        const Tree started = fs::exists(made) ? Visible(Start(made, _landingDisk), {kWallet}) : Tree{};
        const bool isNone =
            orNone && std::ranges::all_of(started, [](const auto& entry) { return entry.first.ends_with('/'); });
        const std::vector<Tree> expected = outcomesAt ? outcomesAt(states.LastMoments[index]) : outcomes;
        if (!isNone && !IsOutcome(cuts, started, expected) && ++faults <= 3) {
            ADD_FAILURE() << what << ": a cut left\n  " << Describe(state) << "\nand a start made of it\n  "
                          << Describe(started);
        }
    }
    RecordSweep(what, states, began);
    EXPECT_EQ(faults, 0) << what << ": of " << states.Trees.size() << " states";
    EXPECT_GT(states.Trees.size(), 2u) << what;
}

// The model itself: a file outlasts a cut by its bytes once they are synced, and by its name once its folder is. A
// failed sync spoils every later one, of the bytes until the file is written afresh, and of the names that it left
// undecided until they change again.
TEST_F(PowerCut, TheModelKeepsOnlyWhatASyncCovers) {
    struct Case {
        std::string What;
        bool SyncsBytes;
        bool SyncsFolder;
        // What a cut after the rename can leave.
        std::vector<Tree> Outcomes;
        // A sync that fails once before the one above.
        std::optional<Call> FailsFirst = std::nullopt;
        PowerCuts::Kind Disk = PowerCuts::Kind::SyncsFolders;
    };
    const Tree old = {{"a", "old"}};
    const std::vector<Case> cases = {
        {"nothing synced",
         false,
         false,
         {old,
          {{"a", "old"}, {"a.new", ""}},
          {{"a", "old"}, {"a.new", "ne"}},
          {{"a", "old"}, {"a.new", "neww"}},
          {{"a", ""}},
          {{"a", "ne"}},
          {{"a", "neww"}}}},
        {"the bytes synced", true, false, {old, {{"a", "old"}, {"a.new", "neww"}}, {{"a", "neww"}}}},
        {"the bytes and the folder synced", true, true, {{{"a", "neww"}}}},
        {"the bytes synced after a sync of them failed",
         true,
         true,
         {{{"a", ""}}, {{"a", "ne"}}, {{"a", "neww"}}},
         Call::DataSync},
        {"the folder synced after a sync of it failed",
         true,
         true,
         {old, {{"a", "old"}, {"a.new", "neww"}}, {{"a", "neww"}}},
         Call::SyncFolder},
        {"the bytes and the folder synced on a disk without syncs for folders",
         true,
         true,
         {old, {{"a", "old"}, {"a.new", "neww"}}, {{"a", "neww"}}},
         std::nullopt,
         PowerCuts::Kind::WithoutFolderSyncs},
    };
    for (const Case& test : cases) {
        Arrange(old);
        PowerCuts cuts(Data(), test.Disk);
        const SystemCalls& calls = PowerCuts::Calls();
        const std::string twin = Data() + "/a.new";
        if (test.FailsFirst) cuts.FailOnce(*test.FailsFirst, *test.FailsFirst == Call::DataSync ? "a.new" : "");
        const int file = calls.Open(twin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_EQ(calls.Write(file, "neww", 4), 4);
        if (test.FailsFirst == Call::DataSync) {
            EXPECT_NE(calls.DataSync(file), 0) << test.What;
        }
        if (test.SyncsBytes) {
            ASSERT_EQ(calls.DataSync(file), 0);
        }
        close(file);
        ASSERT_EQ(calls.Rename(twin.c_str(), (Data() + "/a").c_str()), 0);
        const int folder = calls.Open(Data().c_str(), O_RDONLY | O_DIRECTORY, 0);
        if (test.FailsFirst == Call::SyncFolder) {
            EXPECT_NE(calls.SyncFolder(folder), 0) << test.What;
            // Until a sync returns, the rename may be undone by a cut.
            EXPECT_THAT(cuts.Cuts(kMostChoices, 1, cuts.Moments() - 1).Trees, testing::Contains(old)) << test.What;
        }
        if (test.Disk == PowerCuts::Kind::WithoutFolderSyncs) {
            errno = 0;
            EXPECT_EQ(calls.SyncFolder(folder), -1) << test.What;
            EXPECT_EQ(errno, EINVAL) << test.What;
        } else if (test.SyncsFolder) {
            ASSERT_EQ(calls.SyncFolder(folder), 0);
        }
        close(folder);
        EXPECT_EQ(cuts.TakeInUnseenChanges(), 0u) << test.What;
        const PowerCuts::States now = cuts.Cuts(kMostChoices, 1, cuts.Moments() - 1);
        EXPECT_FALSE(now.IsSampled) << test.What;
        EXPECT_THAT(now.Trees, testing::UnorderedElementsAreArray(test.Outcomes)) << test.What;
    }
}

// Each group that lands is found after a cut at any moment wholly landed or not at all, and the groups landed are
// the first ones: a single file, several with a note, deletes with emptied folders, the consent record, and groups one
// after another. On a disk without syncs for folders a cut may keep part of a group, or of each of several, but never
// a file that no group wrote, nor one lost that each group kept.
TEST_F(PowerCut, EachGroupIsWholeOrAbsentAfterACutAtAnyMoment) {
    struct Case {
        std::string What;
        std::vector<Group> Groups;
        // Folders of a player's at names that the landing needs, which the start moves aside, or files of theirs at
        // names where it needs a folder, which the landing moves aside.
        Tree Strays = {};
        // The files among them as they stand once moved aside.
        Tree Aside = {};
    };
    const std::vector<Case> cases = {
        {"a single file", {{.Changes = {{"Saves/Wallet.data", "new wallet"}}}}},
        {"several files with a note, with folders at the note's and at a twin's name",
         {kFrame},
         {{"landing.unfinished/", ""},
          {"Saves/Wallet.data.unfinished/", ""},
          {"Saves/Wallet.data.unfinished/kept.txt", "the player's"},
          {"Saves/Units/Drill.data.unfinished/", ""}},
         {{"Saves/Wallet.data.unfinished.set-aside/kept.txt", "the player's"}}},
        {"several files with a note", {kFrame}},
        {"deletes and emptied folders",
         {{.Changes = {{"Saves/Wallet.data", "new wallet"}, {"Saves/Gone.data", std::nullopt}},
           .Emptied = {"Saves/Boosters"}}}},
        {"the consent record in a new folder, with its preferences",
         {{.Changes = {{".MorvixSDK/user_consent.save", "the answer"},
                       {"preferences.json", "preferences of the answer"}}}}},
        {"a booster's save, with a file at its folder's name",
         {{.Changes = {{"Saves/BoostersSaveState/rush.data", "the booster"}, {"Saves/Wallet.data", "new wallet"}}}},
         {{"Saves/BoostersSaveState", "the player's"}},
         {{"Saves/BoostersSaveState.set-aside", "the player's"}}},
        {"three groups in order",
         {kFrame,
          {.Changes = {{"Saves/Wallet.data", "later wallet"}, {"Saves/Gone.data", std::nullopt}}},
          {.Changes = {{"preferences.json", "last preferences"}}, .Emptied = {"Saves/Boosters"}}}},
    };
    for (const PowerCuts::Kind kind : kEachDisk) {
        size_t mixed = 0;
        for (const Case& test : cases) {
            const std::string what = test.What + On(kind);
            Tree arranged = kPlayed;
            arranged.insert(test.Strays.begin(), test.Strays.end());
            Arrange(arranged);
            PowerCuts cuts(Data(), kind);
            {
                Files files(Data(), Durability::Flushed, PowerCuts::Calls());
                if (!test.Strays.empty()) files.Recover();
                for (const Group& group : test.Groups) {
                    group.JoinTo(files);
                    test::WaitForWrites(files);
                }
                ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
            }
            cuts.TakeInUnseenChanges();
            // A file moved aside stands at one of its names, whole, whatever a cut leaves of the move.
            Tree landed = kPlayed;
            landed.insert(test.Aside.begin(), test.Aside.end());
            std::vector<Tree> outcomes = Landings(landed, test.Groups);
            if (!test.Aside.empty()) outcomes.insert(outcomes.begin(), Visible(arranged, test.Groups));
            ASSERT_EQ(Visible(PowerCuts::Read(Data()), test.Groups), outcomes.back()) << what;
            EXPECT_GT(ExpectEachCutStarts(cuts, outcomes, test.Groups, Scratch(), what, &mixed), 2u);
        }
        // Only the disk that cannot sync a folder's names leaves a group in part.
        EXPECT_EQ(mixed > 0, kind == PowerCuts::Kind::WithoutFolderSyncs) << mixed << " mixed states" << On(kind);
    }
}

// A call that fails once holds the group; the next group's close tries it again and it lands, merged with that group
// when the failure came before its note was on the disk, or finished from its note first when after. What a failed
// sync covered is written afresh, never taken for synced by a later sync that returns. A cut meanwhile, at any
// moment, leaves neither group in part.
TEST_F(PowerCut, AHeldGroupTriedAgainLandsWhole) {
    struct Failure {
        Call Fails;
        std::string Path;
        // Calls of that kind on that path that work first.
        int Skipped = 0;
    };
    struct Case {
        std::string What;
        Call Fails;
        std::string Path;
        int Skipped = 0;
        // Calls that fail after it, each once.
        std::vector<Failure> ThenFails = {};
        // The game dies at its next call after the failures, and the next start lands the group first.
        bool Dies = false;
    };
    const std::string note(kLandingNoteName);
    const std::vector<Case> cases = {
        {"a twin's sync failed, merged with the next group", Call::DataSync, "Saves/Missions.data.unfinished"},
        {"a folder's sync failed, merged with the next group", Call::SyncFolder, "Saves"},
        {"a new folder's sync failed, merged with the next group", Call::SyncFolder, "Saves/Deep"},
        {"the note's sync failed, merged with the next group", Call::DataSync, note},
        {"the note's folder's sync failed, merged with the next group", Call::SyncFolder, ""},
        {"a rename failed after the note, finished from it", Call::Rename, "Saves/Missions.data.unfinished"},
        {"a folder's sync failed after the renames, finished from the note", Call::SyncFolder, "Saves/Units", 1},
        {"the saves' folder's sync failed after the renames, finished from the note", Call::SyncFolder, "Saves", 1},
        {"the sync of the note's removal failed", Call::SyncFolder, "", 3},
        {"the note's sync failed, and the sync of its removal", Call::DataSync, note, 0, {{Call::SyncFolder, "", 1}}},
        {"the note's folder's sync failed, and its removal", Call::SyncFolder, "", 1, {{Call::Unlink, note}}},
        {"a new folder's sync failed, and its removal",
         Call::SyncFolder,
         "Saves/Deep",
         0,
         {{Call::RemoveFolder, "Saves/Deep/er"}}},
        {"the note's sync failed, and the game died", Call::DataSync, note, 0, {}, true},
        {"a folder's sync failed after the renames, and the game died", Call::SyncFolder, "Saves", 1, {}, true},
    };
    const Group later = {.Changes = {{"Saves/Missions.data", "later missions"}, {"Saves/Gone.data", std::nullopt}}};
    const std::vector<Group> groups = {kFrame, later};
    for (const PowerCuts::Kind kind : kEachDisk) {
        for (const Case& test : cases) {
            // A disk that has no sync for folders fails none.
            const auto isFolderSync = [](Call call) { return call == Call::SyncFolder; };
            if (kind == PowerCuts::Kind::WithoutFolderSyncs &&
                (isFolderSync(test.Fails) || std::ranges::any_of(test.ThenFails, isFolderSync, &Failure::Fails))) {
                continue;
            }
            const std::string what = test.What + On(kind);
            const test::LogCapture log;
            Arrange(kPlayed);
            PowerCuts cuts(Data(), kind);
            cuts.FailOnce(test.Fails, test.Path, test.Skipped);
            for (const Failure& then : test.ThenFails) cuts.FailOnce(then.Fails, then.Path, then.Skipped);
            if (test.Dies) {
                DieThenLand(cuts, kFrame, later, what);
                if (HasFatalFailure()) return;
            } else {
                Files files(Data(), Durability::Flushed, PowerCuts::Calls());
                kFrame.JoinTo(files);
                test::WaitForWrites(files);
                EXPECT_EQ(files.WriteTrouble(), std::error_code(EIO, std::generic_category())) << what;
                later.JoinTo(files);
                test::WaitForWrites(files);
                ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
            }
            EXPECT_TRUE(log.Contains(std::strerror(EIO)) || test.Dies) << what;
            cuts.TakeInUnseenChanges();
            ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), Landings(kPlayed, groups).back()) << what;
            ExpectEachCutStarts(cuts, Landings(kPlayed, groups), groups, Scratch(), what);
        }
    }
}

// A record that the game could not read holds every save of the run, one made while a retry's recovery finishes the
// note of a group closed before the record was met among them: that group lands whole from its note, and what was
// saved during the recovery, a save or a deletion of the folder beside the record, waits behind the record, where
// reads see it. A cut at any moment, as the run's end, leaves the record as it stands and the earlier group whole or
// absent, never what waits; the next start reads the folder so.
TEST_F(PowerCut, WhatIsSavedWhileARetryFinishesANoteWaitsForARecordMetMeanwhile) {
    static const SystemCalls& kRefusing = test::RefusingAReadOf<PowerCuts::Calls>();
    struct Case {
        std::string What;
        Group Saved;
    };
    const std::vector<Case> cases = {
        {"a save", {.Changes = {{"Saves/Missions.data", "later missions"}, {"Saves/Gone.data", std::nullopt}}}},
        {"a deletion of the record's folder", {.Emptied = {"Saves/Boosters"}}},
    };
    const std::string unread = "Saves/Boosters/a.data";
    for (const Case& test : cases) {
        const test::LogCapture log;
        const std::vector<Group> groups = {kFrame, test.Saved};
        // As played, or with the frame's group: never with what was saved behind the record.
        std::vector<Tree> outcomes = Landings(kPlayed, groups);
        outcomes.pop_back();
        Arrange(kPlayed);
        PowerCuts cuts(Data());
        cuts.FailOnce(Call::Rename, "Saves/Missions.data.unfinished");
        {
            Files files(Data(), Durability::Flushed, kRefusing);
            std::promise<void> met;
            std::future<void> hasMet = met.get_future();
            std::atomic<bool> isArmed = true;
            files.SetBeforeEachLandingStep([&] {
                // The first step once the frame's try has failed after its note: the retry's recovery.
                if (!files.WriteTrouble() || !isArmed.exchange(false)) return;
                test::RefuseARead(Data() + "/" + unread, EACCES);
                EXPECT_THROW(files.Read(unread, SIZE_MAX, Reading::Record), FileError);
                test::RefuseNoRead();
                test.Saved.JoinTo(files);
                met.set_value();
            });
            kFrame.JoinTo(files);
            test::WaitForWrites(files);
            ASSERT_EQ(files.WriteTrouble(), std::error_code(EIO, std::generic_category())) << test.What;
            files.RetryHeld();
            ASSERT_EQ(hasMet.wait_for(test::kMostWriterWait), std::future_status::ready) << test.What;
            test::WaitForWrites(files);
            // The record reads again once the refusal is over, which a later retry may have found by now: the run
            // saves nothing beside it either way.
            const std::optional<std::error_code> trouble = files.WriteTrouble();
            ASSERT_TRUE(trouble) << test.What;
            EXPECT_EQ(trouble->category(), UnreadableFileCategory()) << test.What;
            EXPECT_TRUE(trouble->value() == EACCES || trouble->value() == kReadsAgain) << test.What;
            EXPECT_TRUE(log.Contains("what the game saves is held until a start can read it")) << test.What;
            for (const auto& [path, bytes] : test.Saved.Changes) EXPECT_EQ(files.Read(path), bytes) << test.What;
            EXPECT_EQ(files.ListFilesAtAnyDepth("Saves/Boosters").size(), test.Saved.Emptied.empty() ? 2u : 1u)
                << test.What;
        }
        cuts.TakeInUnseenChanges();
        ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), outcomes.back()) << test.What;
        ExpectEachCutStarts(cuts, outcomes, groups, Scratch(), test.What);
        EXPECT_EQ(Visible(Start(Data()), groups), outcomes.back()) << test.What;
    }
}

// A group that removes a folder, whose folder's sync failed after the removal, leaves its note: the next try makes the
// folder again, as the note found it, and removes it afresh, so that a cut at any moment after the retry leaves the
// folder gone with the rest of the group, or the whole group to come, never the folder back beside the new files.
TEST_F(PowerCut, AFolderRemovedWhereASyncFailedIsRemovedAfresh) {
    struct Case {
        std::string What;
        Call Fails;
        std::string Path;
        int Skipped = 0;
        bool Dies = false;
    };
    const std::vector<Case> cases = {
        {"the sync of the folder that held it failed", Call::SyncFolder, "Saves", 1},
        {"the sync of the folder that held it failed, and the game died", Call::SyncFolder, "Saves", 1, true},
        {"the sync of the folder that held it failed, and then its making again", Call::SyncFolder, "Saves", 1},
    };
    const Group removal = {.Changes = {{"Saves/Wallet.data", "new wallet"}, {"preferences.json", "new preferences"}},
                           .Emptied = {"Saves/Boosters"}};
    const Group later = {.Changes = {{"Saves/Missions.data", "later missions"}}};
    const std::vector<Group> groups = {removal, later};
    const std::vector<Tree> outcomes = Landings(kPlayed, groups);
    for (const Case& test : cases) {
        const test::LogCapture log;
        Arrange(kPlayed);
        PowerCuts cuts(Data());
        cuts.FailOnce(test.Fails, test.Path, test.Skipped);
        if (test.What.ends_with("its making again")) cuts.FailOnce(Call::SyncFolder, "Saves");
        if (test.Dies) {
            DieThenLand(cuts, removal, later, test.What);
            if (HasFatalFailure()) return;
        } else {
            Files files(Data(), Durability::Flushed, PowerCuts::Calls());
            removal.JoinTo(files);
            test::WaitForWrites(files);
            EXPECT_TRUE(files.WriteTrouble()) << test.What;
            later.JoinTo(files);
            test::WaitForWrites(files);
            RetryUntilClear(files);
            ASSERT_EQ(files.WriteTrouble(), std::nullopt) << test.What;
        }
        cuts.TakeInUnseenChanges();
        ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), outcomes.back()) << test.What;
        ExpectEachCutStarts(cuts, outcomes, groups, Scratch(), test.What);
    }
}

// A try that died after it made new folders for a file, before their names were synced or after a sync of them failed,
// leaves them undecided whatever later syncs return: the next start decides every folder that it keeps, so that a later
// group that lands a file into them, syncing the folders that its own try made, is whole or absent after a cut at any
// moment. A failed call stands for a kill at that moment.
TEST_F(PowerCut, TheFoldersOfATryThatDiedAreDecidedByTheNextStart) {
    struct Case {
        std::string What;
        Call Fails;
        std::string Path;
    };
    const std::vector<Case> cases = {
        {"the twin's open in the new folders failed", Call::Open, "Saves/Deep/er/New.data.unfinished"},
        {"a later twin's open failed, with a twin in the new folders", Call::Open, "Saves/Missions.data.unfinished"},
        {"the sync of the folder that holds the new ones failed", Call::SyncFolder, "Saves"},
        {"the sync of a new folder failed", Call::SyncFolder, "Saves/Deep"},
    };
    const Group later = {.Changes = {{"Saves/Deep/er/New.data", "later file"}, {"Saves/Wallet.data", "later wallet"}}};
    const std::vector<Group> groups = {later};
    const std::vector<Tree> outcomes = Landings(kPlayed, groups);
    for (const Case& test : cases) {
        const test::LogCapture log;
        Arrange(kPlayed);
        PowerCuts cuts(Data());
        cuts.FailOnce(test.Fails, test.Path);
        DieThenLand(cuts, kFrame, later, test.What);
        if (HasFatalFailure()) return;
        cuts.TakeInUnseenChanges();
        ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), outcomes.back()) << test.What;
        ExpectEachCutStarts(cuts, outcomes, groups, Scratch(), test.What);
    }
}

// The same, where the next start cannot list the data folder: it cannot tell which folders the try that died left, and
// the group waits until a try can list them and decide them, so that it is whole or absent after a cut at any moment.
TEST_F(PowerCut, TheFoldersOfATryThatDiedWaitForAStartThatCanListThem) {
    static std::string refused;
    static const SystemCalls calls = [] {
        SystemCalls cuts = PowerCuts::Calls();
        cuts.List = [](const char* folder, std::vector<std::string>* names) {
            if (refused != folder) return RealSystemCalls().List(folder, names);
            errno = EACCES;
            return -1;
        };
        return cuts;
    }();
    const Group later = {.Changes = {{"Saves/Deep/er/New.data", "later file"}, {"Saves/Wallet.data", "later wallet"}}};
    const std::vector<Group> groups = {later};
    const std::vector<Tree> outcomes = Landings(kPlayed, groups);
    const test::LogCapture log;
    Arrange(kPlayed);
    PowerCuts cuts(Data());
    cuts.FailOnce(Call::SyncFolder, "Saves/Deep");
    Die(cuts, kFrame, "the sync of a new folder failed");
    if (HasFatalFailure()) return;
    {
        refused = Data();
        Files files(Data(), Durability::Flushed, calls);
        files.Recover();
        later.JoinTo(files);
        test::WaitForWrites(files);
        EXPECT_NE(files.WriteTrouble(), std::nullopt);
        refused.clear();
        files.RetryHeld();
        test::WaitForWrites(files);
        ASSERT_EQ(files.WriteTrouble(), std::nullopt);
    }
    cuts.TakeInUnseenChanges();
    ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), outcomes.back());
    ExpectEachCutStarts(cuts, outcomes, groups, Scratch(), "a start that could not list the folder");
}

// A game that died after its note, with a file of its group moved into place, and then a start with its lock in the
// folder made read-only, which takes no lock file and cannot finish the note: it reads the group wholly landed and
// holds what the run saves behind it, and once the folder takes writes in play, the note's group lands first. A cut
// at any moment finds the group whole, and what the run saved after it whole or not at all, never without the group.
TEST_F(PowerCut, AReadOnlyStartWithANoteLeftLandsItsGroupFirstOnceItCan) {
    const test::LogCapture log;
    // Saved again as the run read it, with a later change.
    const Group later = {.Changes = {{"Saves/Units/Drill.data", "new drill"}, {"Saves/Wallet.data", "later wallet"}}};
    const std::vector<Group> groups = {kFrame, later};
    Arrange(kPlayed);
    PowerCuts cuts(Data());
    cuts.FailOnce(Call::Rename, "Saves/Missions.data.unfinished");
    Die(cuts, kFrame, "the rename of the group's second file");
    if (HasFatalFailure()) return;
    ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups).at("Saves/Deep/er/New.data"), "new file");
    {
        test::isReadOnly = true;
        Files files(Data(), Durability::Flushed, test::ReadOnlyWhileSet<PowerCuts::Calls>());
        FolderLock lock(Data(), *files.LandingDisk());
        files.SetLock(lock);
        files.Recover();
        EXPECT_EQ(files.WriteTrouble(), std::error_code(EROFS, std::generic_category()));
        for (const auto& [path, bytes] : kFrame.Changes) EXPECT_EQ(files.Read(path), bytes) << path;
        Group resaved = later;
        resaved.Changes["Saves/Units/Drill.data"] = files.Read("Saves/Units/Drill.data");
        resaved.JoinTo(files);
        test::WaitForWrites(files);
        EXPECT_TRUE(files.WriteTrouble());

        test::isReadOnly = false;
        ASSERT_EQ(lock.Take(), 0);
        files.RetryHeld();
        for (int tries = 0; tries < 100 && files.WriteTrouble(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            test::WaitForWrites(files);
        }
        ASSERT_EQ(files.WriteTrouble(), std::nullopt);
    }
    cuts.TakeInUnseenChanges();
    ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), Landings(kPlayed, groups).back());
    ExpectEachCutStarts(cuts, Landings(kPlayed, groups), groups, Scratch(), "a read-only start");
}

// On a disk without syncs for folders a cut may keep the name of a note removed long since, beside what later groups
// wrote: the note's bytes go before its name, so that a start never follows it again, as deleting a file written since.
// So too where a recovery wrote the note afresh, at a start after the game died or at a retry, and the cut keeps the
// name of the copy that the fresh one took the place of: the removal empties that copy too, or fails and the next try
// removes the note again.
TEST_F(PowerCut, ANoteRemovedIsNeverFollowedAgainAfterACutAtAnyMoment) {
    enum class Left { Nothing, ToTheRetry, ToTheNextStart };
    using enum Left;
    struct Case {
        std::string What;
        Left Note;
        bool IsEmptyingRefused = false;
    };
    const std::vector<Case> cases = {
        {"removed by the try that wrote it", Nothing},
        {"written afresh by a retry", ToTheRetry},
        {"written afresh by the next start", ToTheNextStart},
        {"written afresh by the next start, whose first emptying of the copy failed", ToTheNextStart, true},
    };
    const Group first = {.Changes = {{"Saves/Wallet.data", "new wallet"}, {"Saves/Gone.data", std::nullopt}}};
    const Group back = {.Changes = {{"Saves/Gone.data", "back"}}};
    for (const auto& [what, left, isEmptyingRefused] : cases) {
        const test::LogCapture log;
        Arrange(kPlayed);
        PowerCuts cuts(Data(), PowerCuts::Kind::WithoutFolderSyncs);
        // The try fails after its note, which the recovery of the next try or start writes afresh and finishes.
        if (left != Nothing) cuts.FailOnce(Call::Rename, "Saves/Wallet.data.unfinished");
        if (left == ToTheNextStart) {
            Die(cuts, first, what);
            if (HasFatalFailure()) return;
        }
        size_t since = 0;
        {
            Files files(Data(), Durability::Flushed, PowerCuts::Calls());
            if (isEmptyingRefused) cuts.FailOnce(Call::Truncate, std::string(kLandingNoteName));
            if (left == ToTheNextStart) {
                files.Recover();
            } else {
                first.JoinTo(files);
            }
            test::WaitForWrites(files);
            EXPECT_EQ(files.WriteTrouble().has_value(), left == ToTheRetry || isEmptyingRefused) << what;
            if (left != Nothing) RetryUntilClear(files);
            ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
            ASSERT_FALSE(fs::exists(Data() + "/" + std::string(kLandingNoteName))) << what;
            since = cuts.Moments();
            back.JoinTo(files);
            test::WaitForWrites(files);
            ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
        }
        cuts.TakeInUnseenChanges();
        const PowerCuts::States states = cuts.Cuts(kMostChoices, 1, since);
        size_t kept = 0;
        int faults = 0;
        for (const Tree& state : states.Trees) {
            const auto gone = state.find("Saves/Gone.data");
            if (gone == state.end() || gone->second != "back") continue;
            ++kept;
            PowerCuts::Materialise(state, Scratch());
            const Tree started = Start(Scratch(), PowerCuts::Kind::WithoutFolderSyncs);
            const auto found = started.find("Saves/Gone.data");
            if ((found == started.end() || found->second != "back") && ++faults <= 3) {
                ADD_FAILURE() << what << ": a cut left\n  " << Describe(state) << "\nand a start made of it\n  "
                              << Describe(started);
            }
        }
        EXPECT_GT(kept, 0u) << what;
        EXPECT_EQ(faults, 0) << what << ": of " << kept << " states that keep the file written since";
    }
}

// A cut while a group's twins are being renamed leaves its note; the next start finishes the group from it, and a
// cut of that start at any moment leaves a folder that the start after it finds wholly landed.
TEST_F(PowerCut, AStartThatFinishesANoteIsCutToo) {
    const std::vector<Group> groups = {kFrame};
    const Tree landed = Landings(kPlayed, groups).back();
    Arrange(kPlayed);
    std::map<size_t, Tree> interrupted;
    {
        PowerCuts cuts(Data());
        {
            Files files(Data(), Durability::Flushed, PowerCuts::Calls());
            kFrame.JoinTo(files);
            test::WaitForWrites(files);
        }
        // The states with a whole note, one for each count of twins still waiting: all, some and none of them.
        std::map<size_t, Tree> byTwins;
        for (const Tree& state : cuts.Cuts(kMostChoices).Trees) {
            const auto note = state.find(std::string(kLandingNoteName));
            if (note == state.end() || !ReadLandingNote(note->second)) continue;
            const auto isTwin = [](const auto& entry) {
                return IsTwin(entry.first) && entry.first != kLandingNoteName;
            };
            byTwins.emplace(std::ranges::count_if(state, isTwin), state);
        }
        ASSERT_GE(byTwins.size(), 3u);
        interrupted = std::move(byTwins);
    }

    // A start writes the note afresh before it follows it; one whose sync of it fails holds its group, which the
    // next group's close lands from the note written afresh again.
    const Group later = {.Changes = {{"preferences.json", "later preferences"}}};
    const Tree landedLater = later.AppliedTo(landed);
    size_t states = 0;
    for (const auto& [twins, crashed] : interrupted) {
        for (const auto& [isSyncRefused, kind] : {std::pair{false, PowerCuts::Kind::SyncsFolders},
                                                  {true, PowerCuts::Kind::SyncsFolders},
                                                  {false, PowerCuts::Kind::WithoutFolderSyncs},
                                                  {true, PowerCuts::Kind::WithoutFolderSyncs}}) {
            const std::string what = fmt::format("a start with {} twins left{}{}", twins,
                                                 isSyncRefused ? " that cannot sync the note" : "", On(kind));
            Arrange(crashed);
            PowerCuts cuts(Data(), kind);
            if (isSyncRefused) cuts.FailOnce(Call::DataSync, TwinOf(kLandingNoteName));
            {
                Files files(Data(), Durability::Flushed, PowerCuts::Calls());
                files.Recover();
                test::WaitForWrites(files);
                if (isSyncRefused) {
                    EXPECT_EQ(files.WriteTrouble(), std::error_code(EIO, std::generic_category())) << what;
                    later.JoinTo(files);
                    test::WaitForWrites(files);
                }
                ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
            }
            // The start deletes the twins that no note names by itself.
            cuts.TakeInUnseenChanges();
            ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), isSyncRefused ? landedLater : landed) << what;
            std::vector<Tree> outcomes = isSyncRefused ? std::vector{landed, landedLater} : std::vector{landed};
            // Where a cut may keep the note's removal without what the start finished, a file may stand as the
            // game that died left it.
            if (kind == PowerCuts::Kind::WithoutFolderSyncs) outcomes.push_back(Visible(crashed, groups));
            states += ExpectEachCutStarts(cuts, outcomes, groups, Scratch(), what);
        }
    }
    EXPECT_GT(states, interrupted.size());
}

// A change made at once, as the device id, a cached config, a deleted config or a deleted snapshot, outlasts a cut
// once it has returned: a group that lands after it is never found without it, nor a folder removed in part.
TEST_F(PowerCut, ADirectChangeOutlastsACutBeforeWhatLandsAfterIt) {
    struct Case {
        std::string What;
        Tree Old;
        std::function<void(Files&)> Change;
        // The same change, as a group would make it.
        Group Made;
    };
    Tree cached = kPlayed;
    cached.insert({{"RemoteConfigs/", ""}, {"RemoteConfigs/Shuttle.save", "earlier config"}});
    const auto writeConfig = [](Files& files) { files.Write("RemoteConfigs/Shuttle.save", "config"); };
    const Group config = {.Changes = {{"RemoteConfigs/Shuttle.save", "config"}}};
    const std::vector<Case> cases = {
        {"a file in a new folder", kPlayed, writeConfig, config},
        {"a file over an earlier one", cached, writeConfig, config},
        {"a deleted file",
         kPlayed,
         [](Files& files) { EXPECT_TRUE(files.Delete("Saves/Gone.data")); },
         {.Changes = {{"Saves/Gone.data", std::nullopt}}}},
        {"a deleted folder",
         kPlayed,
         [](Files& files) { EXPECT_TRUE(files.DeleteFolder("Saves/Boosters")); },
         {.Emptied = {"Saves/Boosters"}}},
    };
    const Group preferences = {.Changes = {{"preferences.json", "new preferences"}}};
    for (const Case& test : cases) {
        const std::vector<Group> groups = {test.Made, preferences};
        Arrange(test.Old);
        PowerCuts cuts(Data());
        {
            Files files(Data(), Durability::Flushed, PowerCuts::Calls());
            test.Change(files);
            cuts.TakeInUnseenChanges();
            preferences.JoinTo(files);
            test::WaitForWrites(files);
        }
        cuts.TakeInUnseenChanges();
        ASSERT_EQ(Visible(PowerCuts::Read(Data()), groups), Landings(test.Old, groups).back()) << test.What;
        ExpectEachCutStarts(cuts, Landings(test.Old, groups), groups, Scratch(), test.What);
    }
}

// A copy of the saves made aside, a file at a time, and put at its name in one step, as a snapshot is made, is found
// after a cut at any moment whole at its name or not there at all, never with part of the files.
TEST_F(PowerCut, AFolderCopiedAsideAndPutAtItsNameIsWholeOrAbsentAfterACutAtAnyMoment) {
    const std::string snapshot = "Saves_BK_date_backup";
    Arrange(kPlayed);
    PowerCuts cuts(Data());
    std::vector<std::string> copied;
    {
        Files files(Data(), Durability::Flushed, PowerCuts::Calls());
        copied = files.ListFiles("Saves");
        files.CreateFolder("SnapshotWork/x");
        for (const std::string& name : copied) files.Copy("Saves/" + name, "SnapshotWork/x/" + name);
        files.Rename("SnapshotWork/x", snapshot);
    }
    cuts.TakeInUnseenChanges();
    ASSERT_EQ(copied.size(), 3u);
    const PowerCuts::States states = cuts.Cuts(kMostChoices);
    int faults = 0;
    for (const Tree& state : states.Trees) {
        PowerCuts::Materialise(state, Scratch());
        const Tree started = Start(Scratch());
        if (!started.contains(snapshot + "/")) continue;
        const size_t found = std::ranges::count_if(copied, [&](const std::string& name) {
            const auto file = started.find(snapshot + "/" + name);
            return file != started.end() && file->second == kPlayed.at("Saves/" + name);
        });
        if (found != copied.size() && ++faults <= 3) {
            ADD_FAILURE() << "a cut left\n  " << Describe(state) << "\nand a start made of it\n  " << Describe(started);
        }
    }
    EXPECT_EQ(faults, 0) << "of " << states.Trees.size() << " states";
    EXPECT_TRUE(std::ranges::any_of(states.Trees, [&](const Tree& state) { return state.contains(snapshot + "/"); }));
}

// A direct change whose call fails, or whose folder cannot be synced, says so rather than returning as if it had
// landed, and one that failed before it changed anything leaves the files as they were.
TEST_F(PowerCut, ADirectChangeFailsWithAnyOfItsCalls) {
    struct Case {
        std::string What;
        std::function<void(Files&)> Change;
        Call Fails;
        std::string Path;
        bool KeepsTheFiles;
    };
    const auto deleteFolder = [](Files& files) { files.DeleteFolder("Saves/Boosters"); };
    const auto deleteFile = [](Files& files) { files.Delete("Saves/Gone.data"); };
    const auto restore = [](Files& files) { files.ReplaceFolder("Saves/Boosters", "Saves/Units"); };
    const std::vector<Case> cases = {
        {"a folder's removal, at its note's sync", deleteFolder, Call::DataSync, std::string(kLandingNoteName), true},
        {"a folder's removal, at a delete", deleteFolder, Call::Unlink, "Saves/Boosters/b/c.data", false},
        {"a folder's removal, at its folder's sync", deleteFolder, Call::SyncFolder, "Saves", false},
        {"a file's delete", deleteFile, Call::Unlink, "Saves/Gone.data", true},
        {"a file's delete, at its folder's sync", deleteFile, Call::SyncFolder, "Saves", false},
        {"a folder's replacement, at its exchange", restore, Call::Exchange, "Saves/Boosters", true},
    };
    for (const Case& test : cases) {
        Arrange(kPlayed);
        PowerCuts cuts(Data());
        cuts.FailOnce(test.Fails, test.Path);
        Files files(Data(), Durability::Flushed, PowerCuts::Calls());
        EXPECT_THROW(test.Change(files), FileError) << test.What;
        if (test.KeepsTheFiles) {
            EXPECT_EQ(PowerCuts::Read(Data()), kPlayed) << test.What;
        }
    }
}

// A folder's removal that fails after its note leaves the note, which the next change finishes first: a file written
// into the folder afterwards stays, where the note was followed later, at a retry or the next start, and deleted it.
TEST_F(PowerCut, AFileWrittenAfterAFailedRemovalOfItsFolderStays) {
    const test::LogCapture log;
    Arrange(kPlayed);
    PowerCuts cuts(Data());
    cuts.FailOnce(Call::Unlink, "Saves/Boosters/b/c.data");
    {
        Files files(Data(), Durability::Flushed, PowerCuts::Calls());
        EXPECT_THROW(files.DeleteFolder("Saves/Boosters"), FileError);
        files.Write("Saves/Boosters/a.data", "new a");
        kFrame.JoinTo(files);
        test::WaitForWrites(files);
        EXPECT_EQ(files.WriteTrouble(), std::nullopt);
    }
    const Tree started = Start(Data());
    EXPECT_EQ(started.contains("Saves/Boosters/a.data") ? started.at("Saves/Boosters/a.data") : "deleted", "new a");
    EXPECT_FALSE(started.contains("Saves/Boosters/b/c.data"));
}

// The lock makes a new data folder and the folders above it through the layer's disk: one whose name a failed sync
// left undecided is made afresh before the lock counts as taken, so that a cut after the first save has landed cannot
// take the folder away with it. The folder that held one that the undo removed is synced again by the next try, also
// where its sync in the failed try had come first and the next try makes nothing in it, as the folder on the way is
// made by another meanwhile.
TEST_F(PowerCut, ANewDataFolderOutlastsACutAfterASyncOfItFailed) {
    struct Case {
        std::string SyncFails;
        // A new folder whose removal fails after it.
        std::optional<std::string> RemovalFails = std::nullopt;
        // A folder on the way that another makes between the tries.
        std::optional<std::string> MadeBetween = std::nullopt;
    };
    for (const auto& [failing, removal, between] :
         {Case{""}, Case{"games"}, Case{"games", "games/orbika"}, Case{"", "games"}, Case{"games", {}, "games"}}) {
        const test::LogCapture log;
        Arrange({});
        PowerCuts cuts(Data());
        cuts.FailOnce(Call::SyncFolder, failing);
        if (removal) cuts.FailOnce(Call::RemoveFolder, *removal);
        const Disk disk(PowerCuts::Calls(), /*isDurable=*/true);
        {
            FolderLock lock(Data() + "/games/orbika", disk);
            if (between) {
                fs::create_directory(Data() + "/" + *between);
                cuts.TakeInUnseenChanges();
            }
            ASSERT_EQ(lock.Take(), 0) << failing;
            Files files(Data() + "/games/orbika", Durability::Flushed, PowerCuts::Calls());
            files.SetLock(lock);
            files.Write("Saves/Wallet.data", "first wallet");
        }
        EXPECT_EQ(cuts.TakeInUnseenChanges(), 0u) << failing;
        const PowerCuts::States landed = cuts.Cuts(kMostChoices, 1, cuts.Moments() - 1);
        for (const Tree& state : landed.Trees) {
            EXPECT_EQ(
                state.contains("games/orbika/Saves/Wallet.data") ? state.at("games/orbika/Saves/Wallet.data") : "lost",
                "first wallet")
                << "the sync of \"" << failing << "\" failed" << (removal ? ", and the removal of " + *removal : "")
                << (between ? ", " + *between + " made by another then" : "") << ", and a cut left " << Describe(state);
        }
    }
}

// On a disk without syncs for folders nothing decides the name of a folder that the lock makes, nor those of the first
// files in it: a cut may take a new data folder with all that it holds, which no layer can keep there. What a cut
// leaves is whole all the same: each file as the game wrote it, or none, and a start that takes the lock finds it so.
TEST_F(PowerCut, ANewDataFolderWithoutFolderSyncsIsWholeOrGoneAfterACutAtAnyMoment) {
    const test::LogCapture log;
    const Group first = {.Changes = {{"Saves/Wallet.data", "first wallet"}}};
    const std::vector<Group> groups = {first, kFrame};
    Arrange({});
    PowerCuts cuts(Data(), PowerCuts::Kind::WithoutFolderSyncs);
    {
        Files files(Data() + "/games/orbika", Durability::Flushed, PowerCuts::Calls());
        FolderLock lock(Data() + "/games/orbika", *files.LandingDisk());
        ASSERT_EQ(lock.Take(), 0);
        files.SetLock(lock);
        files.Write("Saves/Wallet.data", "first wallet");
        kFrame.JoinTo(files);
        test::WaitForWrites(files);
        ASSERT_EQ(files.WriteTrouble(), std::nullopt);
    }
    cuts.TakeInUnseenChanges();
    const std::vector<Tree> outcomes = Landings({}, groups);
    const auto began = std::chrono::steady_clock::now();
    const PowerCuts::States states = cuts.Cuts(kMostChoices);
    size_t gone = 0;
    int faults = 0;
    for (const Tree& state : states.Trees) {
        PowerCuts::Materialise(state, Scratch());
        const std::string made = Scratch() + "/games/orbika";
        {
            Files files(made, Durability::Flushed, kWithoutFolderSyncs);
            FolderLock lock(made, *files.LandingDisk());
            files.SetLock(lock);
            files.Recover();
            test::WaitForWrites(files);
            EXPECT_EQ(files.WriteTrouble(), std::nullopt) << Describe(state);
        }
        const Tree started = Visible(PowerCuts::Read(made), groups);
        gone += started.contains("Saves/Wallet.data") ? 0 : 1;
        if (!IsEachFileOf(started, outcomes) && ++faults <= 3) {
            ADD_FAILURE() << "a cut left\n  " << Describe(state) << "\nand a start made of it\n  " << Describe(started);
        }
    }
    RecordSweep("a new data folder", states, began);
    EXPECT_EQ(faults, 0) << "of " << states.Trees.size() << " states";
    EXPECT_GT(gone, 0u) << "the model keeps a new folder's names";
}

// A data folder that is gone in play, moved away, deleted, or moved away with an empty folder put at its name on its
// disk, is made again with every file before the group that found it gone lands: a cut at any moment of
// that leaves at its name no folder, or one that holds no file, or the whole folder as it was, or with the group, once
// a start has made of it what it makes; on a disk without syncs for folders, each file as one of those has it, or none.
TEST_F(PowerCut, AFolderMadeAgainInPlayIsWholeOrNoneAfterACutAtAnyMoment) {
    for (const PowerCuts::Kind kind : kEachDisk) {
        _landingDisk = kind;
        for (const std::string what : {"moved away", "deleted", "an empty folder put at its name"}) {
            CutTheLandingAfter(
                [&](const std::string& root, Files&) {
                    if (what == "deleted") {
                        fs::remove_all(root);
                    } else {
                        fs::rename(root, Data() + "/moved");
                    }
                    if (what == "an empty folder put at its name") fs::create_directory(root);
                },
                {{}, Visible(kPlayed, {kWallet}), kWallet.AppliedTo(Visible(kPlayed, {kWallet}))}, /*orNone=*/true,
                what + On(kind));
        }
    }
}

// What the game saved while the disk that holds its data folder was out, its mount point standing, is held, and lands
// once the disk is back with the next group: a cut at any moment of that leaves the folder as it was played or with
// the group, once a start has made of it what it makes; on a disk without syncs for folders, each file as one of those
// has it. The disk put back under another number without the folder, deleted from it meanwhile, takes the folder made
// again, as a folder deleted on its own disk does: a cut leaves none there, or one that holds no file, or the whole
// folder as it was or with the group.
TEST_F(PowerCut, WhatWaitedForADiskTakenOutLandsWholeOrNotAfterACutAtAnyMoment) {
    static const SystemCalls calls = [] {
        SystemCalls onADiskTakenOut = PowerCuts::Calls();
        onADiskTakenOut.Look = test::PullingADisk().Look;
        return onADiskTakenOut;
    }();
    const TemporaryFolder aside;
    for (const PowerCuts::Kind kind : kEachDisk) {
        _landingDisk = kind;
        for (const bool isWithoutIt : {false, true}) {
            std::vector<Tree> outcomes = {Visible(kPlayed, {kWallet}), kWallet.AppliedTo(Visible(kPlayed, {kWallet}))};
            if (isWithoutIt) outcomes.insert(outcomes.begin(), Tree{});
            CutTheLandingAfter(
                [&](const std::string& root, Files& files) {
                    test::TakeOutTheDisk(root, Data(), aside.Path() + "/orbika");
                    files.WriteBehind("Saves/Wallet.data", "new wallet");
                    test::WaitForWrites(files);
                    EXPECT_EQ(files.WriteTrouble(), std::error_code(ENODEV, std::generic_category()));
                    if (isWithoutIt) {
                        test::PutBackTheDiskWithoutItsFolder(0);
                    } else {
                        test::PutBackTheDisk();
                    }
                },
                outcomes, /*orNone=*/isWithoutIt,
                (isWithoutIt ? "the disk back without the folder" : "the disk back") + On(kind), calls);
        }
    }
}

// A data folder made again whose fill fails is removed with what the lock made for it; where an empty folder is put at
// its name before the next try, which then makes nothing, the groups that that try lands outlast a cut at any moment
// once they have landed, as the removal is synced before the note. So too where the folder that holds it went with it,
// and where the folder was only moved away and the empty one put at its name before any landing found it gone: the
// folder that holds it is synced before the note, and where that sync fails, which may have dropped the name whatever
// later syncs return, the empty folder is made afresh, as is one that holds only the lock's names of a game that ended
// before it saved anything, once they are taken over, also where the take-over fails once. On a disk without syncs for
// folders, where nothing decides the names of the folder put at the name and of what is filled in it, each file is
// whole as one of the landings left it, or none.
TEST_F(PowerCut, AFolderPutAtTheNameOfOneThatCouldNotBeFilledKeepsWhatLandsInIt) {
    struct Case {
        std::string What;
        std::optional<Call> Fails;
        std::string Path;
        // The data folder within the recorded one, and the folder that is moved away with it.
        std::string Folder = "orbika";
        std::string Away = "orbika";
        // The call fails once the folder is put at the name, rather than in a fill before.
        bool IsAfterThePut = false;
        // What the folder put at the name holds: the lock's names of a game that ended before it saved anything.
        std::vector<std::string> Holds = {};
        // Calls that fail after it too.
        std::vector<std::pair<Call, std::string>> AlsoFails = {};
        // Swept on a disk without syncs for folders too: a fill that failed before the folder was put at the name,
        // where the rest fail a folder's sync, or differ there only by the folders above or by no fill before.
        bool IsOnEachDisk = false;
    };
    const std::vector<Case> cases = {
        {.What = "the fill could not make its saves' folder",
         .Fails = Call::MakeFolder,
         .Path = "orbika/Saves",
         .IsOnEachDisk = true},
        {"the fill could not write its note", Call::Write, "orbika/" + std::string(kLandingNoteName)},
        {"the fill could not make its saves' folder in a folder made again too", Call::MakeFolder, "p/orbika/Saves",
         "p/orbika", "p"},
        {"no fill came before", std::nullopt, ""},
        {"no fill came before, and the sync of the folder that holds it failed", Call::SyncFolder, "", "orbika",
         "orbika", true},
        {.What = "no fill came before, and the sync of the folder that holds it failed, and its removal",
         .Fails = Call::SyncFolder,
         .IsAfterThePut = true,
         .AlsoFails = {{Call::RemoveFolder, "orbika"}}},
        {.What = "no fill came before, the sync of the folder that holds it failed, and it holds an ended game's lock",
         .Fails = Call::SyncFolder,
         .IsAfterThePut = true,
         .Holds = {std::string(kLockFileName), "game.lock.999999-1"}},
        {.What = "the sync of the folder that holds it failed, it holds an ended game's lock, and its take-over failed",
         .Fails = Call::SyncFolder,
         .IsAfterThePut = true,
         .Holds = {std::string(kLockFileName)},
         .AlsoFails = {{Call::Rename, "orbika/" + std::string(kLockFileName)}}},
    };
    const Group later = {.Changes = {{"Saves/Missions.data", "later missions"}}};
    const std::vector<Group> groups = {kWallet, later};
    const Tree landed = Visible(later.AppliedTo(kWallet.AppliedTo(kPlayed)), groups);
    // On a disk without syncs for folders nothing decides the names of the folder put at the name, nor of the files
    // that the fill makes in it, nor which of them a later group renamed: each file is whole, as the fill, the first
    // group or the later one left it, or none.
    const std::vector<Tree> anyOf = {{}, Visible(kPlayed, groups), Visible(kWallet.AppliedTo(kPlayed), groups), landed};
    for (const PowerCuts::Kind kind : kEachDisk) {
        for (const Case& test : cases) {
            if (kind == PowerCuts::Kind::WithoutFolderSyncs && !test.IsOnEachDisk) continue;
            const std::string what = test.What + On(kind);
            const std::string root = Data() + "/" + test.Folder;
            const test::LogCapture log;
            Arrange({});
            PowerCuts::Materialise(kPlayed, root);
            std::optional<PowerCuts> start(std::in_place, Data(), kind);
            // Records until the lock has gone, which deletes its lock file.
            std::optional<PowerCuts> recording;
            Files files(root, Durability::Flushed, PowerCuts::Calls());
            FolderLock lock(root, *files.LandingDisk());
            files.SetLock(lock);
            files.Recover();
            start.reset();
            fs::rename(Data() + "/" + test.Away, Data() + "/moved");
            PowerCuts& cuts = recording.emplace(Data(), kind);
            // A retry on the writer's timer waits while the folder is put at the name, as each try holds the disk's
            // lock.
            std::unique_lock changing(files.LandingDisk()->Changing(), std::defer_lock);
            const bool isFilledBefore = test.Fails && !test.IsAfterThePut;
            if (isFilledBefore) {
                cuts.FailOnce(*test.Fails, test.Path);
                kWallet.JoinTo(files);
                test::WaitForWrites(files);
                changing.lock();
                ASSERT_TRUE(files.WriteTrouble()) << what;
                ASSERT_FALSE(fs::exists(root)) << what;
            }
            fs::create_directories(root);
            for (const std::string& name : test.Holds) std::ofstream(root + "/" + name).close();
            cuts.TakeInUnseenChanges();
            if (test.IsAfterThePut) cuts.FailOnce(*test.Fails, test.Path);
            for (const auto& [call, path] : test.AlsoFails) cuts.FailOnce(call, path);
            if (changing) changing.unlock();
            if (!isFilledBefore) kWallet.JoinTo(files);
            later.JoinTo(files);
            test::WaitForWrites(files);
            RetryUntilClear(files);
            ASSERT_EQ(files.WriteTrouble(), std::nullopt) << what;
            EXPECT_EQ(cuts.TakeInUnseenChanges(), 0u) << what;
            ASSERT_EQ(Visible(PowerCuts::Read(root), groups), landed) << what;
            const PowerCuts::States states =
                cuts.Cuts(kind == PowerCuts::Kind::WithoutFolderSyncs ? kMostChoicesWithoutFolderSyncs : kMostChoices,
                          1, cuts.Moments() - 1);
            int faults = 0;
            for (const Tree& state : states.Trees) {
                PowerCuts::Materialise(state, Scratch());
                const std::string made = Scratch() + "/" + test.Folder;
                const Tree started = fs::exists(made) ? Visible(Start(made, kind), groups) : Tree{};
                const std::vector<Tree> outcomes = kind == PowerCuts::Kind::SyncsFolders ? std::vector{landed} : anyOf;
                if (!IsOutcome(cuts, started, outcomes) && ++faults <= 3) {
                    ADD_FAILURE() << what << ": a cut left\n  " << Describe(state) << "\nand a start made of it\n  "
                                  << Describe(started);
                }
            }
            EXPECT_EQ(faults, 0) << what << ": of " << states.Trees.size() << " states";
        }
    }
}

// A data folder whose files were deleted by hand while the folder stayed, as rm leaves it when a landing wrote into it
// before its rmdir, is filled again with every file, and the next group lands within that fill: a cut at any moment
// leaves the folder as the deletion left it, or whole with the group, never the group beside what went nor a part of
// the fill. So too where the files go as the group's landing begins, through the calls that the model records, so that
// a cut may undo any of the deletions. On a disk without syncs for folders each file is whole as one of those has it,
// or absent where one lacks it: the fill never exchanges the folders there, whose changes a cut keeps apart, and a cut
// then took files that no deletion took.
TEST_F(PowerCut, AFolderThatLostFilesIsFilledWholeOrNotAfterACutAtAnyMoment) {
    for (const PowerCuts::Kind kind : kEachDisk) {
        _landingDisk = kind;
        ExpectEachFillAfterALossIsWholeOrNot(On(kind));
        if (HasFatalFailure()) return;
    }
}

void PowerCut::ExpectEachFillAfterALossIsWholeOrNot(const std::string& on) {
    const std::vector<std::string> lost = {"Saves/Missions.data", "Saves/Units/Drill.data", "Saves/Boosters/a.data"};
    const Tree whole = kWallet.AppliedTo(Visible(kPlayed, {kWallet}));
    Tree emptied = kPlayed;
    for (const std::string& file : lost) emptied.erase(file);
    CutTheLandingAfter(
        [&](const std::string& root, Files&) {
            for (const std::string& file : lost) fs::remove(root + "/" + file);
        },
        {Visible(emptied, {kWallet}), whole}, /*orNone=*/false, "files deleted" + on);

    // As it was, with any of the deletions that the disk held, or whole with the group.
    std::vector<Tree> outcomes = {whole};
    for (unsigned kept = 0; kept < (1u << lost.size()); ++kept) {
        Tree left = Visible(kPlayed, {kWallet});
        for (size_t file = 0; file < lost.size(); ++file) {
            if ((kept & (1u << file)) == 0) left.erase(lost[file]);
        }
        outcomes.push_back(left);
    }
    std::atomic<bool> isArmed = true;
    CutTheLandingAfter(
        [&](const std::string& root, Files& files) {
            // Before the twin's write, once the landing has found the folder whole.
            files.SetBeforeEachLandingStep([&, root] {
                if (!isArmed.exchange(false)) return;
                for (const std::string& file : lost) PowerCuts::Calls().Unlink((root + "/" + file).c_str());
            });
        },
        outcomes, /*orNone=*/false, "files deleted as the group lands" + on);
    EXPECT_FALSE(isArmed);

    // Files deleted before the group, and a second rm -rf of the saves walking them as the fill lands, one delete at
    // each step: as it was, less any of what rm had deleted by the moment of the cut, or whole with the group. So a
    // file that went before rm came to it went by the game's hand, as a mix of the game's making.
    std::shared_ptr<test::Deletion> deletion;
    // What rm deleted, each with the moment of the landing at which it did.
    std::vector<std::pair<size_t, std::string>> deleted;
    const auto asRmLeftIt = [&](const Tree& base, const Tree& landed) {
        return [&, base, landed](size_t moment) {
            std::vector<std::string> gone;
            for (const auto& [at, file] : deleted) {
                if (at <= moment && base.contains(file)) gone.push_back(file);
            }
            std::vector<Tree> outcomes = {landed};
            for (unsigned kept = 0; kept < (1u << gone.size()); ++kept) {
                Tree walked = base;
                for (size_t file = 0; file < gone.size(); ++file) {
                    if ((kept & (1u << file)) == 0) walked.erase(gone[file]);
                }
                outcomes.push_back(walked);
            }
            return outcomes;
        };
    };
    const auto walkTheSaves = [&](const std::string& root, Files& files) {
        deleted.clear();
        files.SetBeforeEachLandingStep([&, root] {
            if (!deletion) {
                deletion = std::make_shared<test::Deletion>(root + "/Saves", PowerCuts::Calls().Unlink,
                                                            PowerCuts::Calls().RemoveFolder);
            }
            const size_t before = deletion->Deleted().size();
            deletion->Step();
            if (deletion->Deleted().size() > before) deleted.emplace_back(Now(), "Saves/" + deletion->Deleted().back());
        });
    };
    // The files lost deleted, and rm walking the saves one call at each step of the landing.
    const auto deleteAsTheFillLands = [&](const std::string& root, Files& files) {
        for (const std::string& file : lost) fs::remove(root + "/" + file);
        walkTheSaves(root, files);
    };
    const PowerCut::OutcomesAt walkedFromEmptied = asRmLeftIt(Visible(emptied, {kWallet}), whole);
    CutTheLandingAfter(deleteAsTheFillLands, {}, /*orNone=*/false, "files deleted, and again as the fill lands" + on,
                       PowerCuts::Calls(), nullptr, walkedFromEmptied);
    EXPECT_FALSE(deleted.empty());
    ASSERT_TRUE(deletion);
    EXPECT_TRUE(deletion->IsDone());

    // So too where the file system cannot exchange two names, and the fill puts each file in the folder at the name by
    // a link, while rm walks it, and where it has no links either and copies them.
    static const SystemCalls kNoExchange = [] {
        SystemCalls calls = PowerCuts::Calls();
        calls.Exchange = nullptr;
        return calls;
    }();
    static const SystemCalls& kNoLink = test::WithoutLinksForAFill<PowerCuts::Calls>();
    // Where the disk has no syncs for folders, a fill exchanges nothing: the model's own calls, swept above, are those
    // of a file system that cannot, and its links or copies are told apart on the other disk.
    const bool isWithout = _landingDisk == PowerCuts::Kind::WithoutFolderSyncs;
    for (const SystemCalls* refusing : {&kNoExchange, &kNoLink}) {
        if (isWithout) break;
        deletion.reset();
        const std::string how = refusing == &kNoLink ? "without links" : "with links";
        CutTheLandingAfter(deleteAsTheFillLands, {}, /*orNone=*/false,
                           "files deleted, and again as the fill lands where names cannot be exchanged, " + how + on,
                           *refusing, nullptr, walkedFromEmptied);
        ASSERT_TRUE(deletion);
        EXPECT_TRUE(deletion->IsDone());
    }

    // A folder deleted at once in the folder that lost files, whose fill beside is held there by a file refused as it
    // goes in: the next landing puts the fill's files in and lands its group within a fill beside of its own, in the
    // same try, while the second rm walks the saves from its first step on. As the deletion at once left the folder,
    // less any of what rm deleted, or whole with the group, by links or by copies.
    static std::atomic<bool> isPlacingRefused = false;
    const auto refusingAPlacement = [](SystemCalls calls) {
        calls.Rename = [](const char* from, const char* to) {
            const std::string_view twin(from);
            if (twin.find("/Saves/") != twin.npos && IsTwin(from) && isPlacingRefused.exchange(false)) {
                errno = EIO;
                return -1;
            }
            return PowerCuts::Calls().Rename(from, to);
        };
        return calls;
    };
    static const SystemCalls kNoExchangeRefusing = refusingAPlacement(kNoExchange);
    static const SystemCalls kNoLinkRefusing = refusingAPlacement(kNoLink);
    const Group deletedAtOnce = {.Emptied = {"Saves/Boosters"}};
    const Tree base = Visible(deletedAtOnce.AppliedTo(kPlayed), {kWallet});
    const Tree landed = kWallet.AppliedTo(base);
    // On a disk without syncs for folders, the files lost stand only in the folder beside that the fill waits with: a
    // cut may keep its removal without their names put in the folder at its name, and they stay lost, as the deletion
    // by hand left them.
    const PowerCut::OutcomesAt walkedFromDeleted = [&, walked = asRmLeftIt(base, landed)](size_t moment) {
        std::vector<Tree> outcomes = walked(moment);
        if (_landingDisk == PowerCuts::Kind::WithoutFolderSyncs) outcomes.push_back(Visible(emptied, {kWallet}));
        return outcomes;
    };
    for (const SystemCalls* refusing : {&kNoExchangeRefusing, &kNoLinkRefusing}) {
        if (isWithout && refusing == &kNoLinkRefusing) break;
        deletion.reset();
        const std::string how = refusing == &kNoLinkRefusing ? "without links" : "with links";
        CutTheLandingAfter(
            [&](const std::string& root, Files& files) {
                for (const std::string& file : lost) fs::remove(root + "/" + file);
                isPlacingRefused = true;
                {
                    // Before the moments that the cuts come at.
                    const PowerCuts before(Data());
                    EXPECT_ANY_THROW(files.DeleteFolder("Saves/Boosters")) << how;
                }
                EXPECT_FALSE(isPlacingRefused) << how;
                walkTheSaves(root, files);
            },
            {}, /*orNone=*/false, "a folder deleted at once whose fill is held, and rm as it lands, " + how + on,
            *refusing, &landed, walkedFromDeleted);
        ASSERT_TRUE(deletion);
        EXPECT_TRUE(deletion->IsDone());
    }
}

// A start deletes every twin that the layer can leave wherever it writes, beside the data folder's own files, the
// consent record, the cached configs and the saves, and the twin that the note is written afresh to, and says so for
// each; a name that the layer never makes stays, as a bare suffix, a twin's twin (the note's among them, but at the
// top) or a folder, and so does all that a player keeps in a folder of their own, where the layer writes nothing, a
// file named as a twin and an empty folder among it.
TEST_F(PowerCut, AStartDeletesTheTwinsThatTheLayerMakesAndNothingElse) {
    const test::LogCapture log;
    const Tree twins = {{"device_id.unfinished", "half an id"},
                        {std::string(kLandingNoteName) + ".unfinished", "half a note"},
                        {".MorvixSDK/user_consent.save.unfinished", "half a record"},
                        {"RemoteConfigs/Shuttle.save.unfinished", "half a config"},
                        {"Saves/Wallet.data.unfinished", "half a wallet"}};
    Tree kept = kPlayed;
    kept.insert({{".MorvixSDK/", ""},
                 {"RemoteConfigs/", ""},
                 {".unfinished", "a player's file"},
                 {"Saves/.unfinished", "a player's file"},
                 {"Saves/Wallet.data.unfinished.unfinished", "a player's file"},
                 {"Saves/landing.unfinished.unfinished", "a player's file"},
                 {"Saves_BK_1.unfinished/", ""},
                 {"Saves_BK_1.unfinished/Wallet.data", "a snapshot's wallet"},
                 {"MyStuff/", ""},
                 {"MyStuff/backup.unfinished", "a player's backup"},
                 {"MyStuff/Saves/", ""},
                 {"MyStuff/Saves/Wallet.data.unfinished", "a player's copy"},
                 {"MyStuff/Empty/", ""}});
    Tree left = kept;
    left.insert(twins.begin(), twins.end());
    Arrange(left);
    struct stat empty {};
    ASSERT_EQ(stat((Data() + "/MyStuff/Empty").c_str(), &empty), 0);
    EXPECT_EQ(Start(Data()), kept);
    struct stat started {};
    ASSERT_EQ(stat((Data() + "/MyStuff/Empty").c_str(), &started), 0);
    EXPECT_EQ(started.st_ino, empty.st_ino) << "the player's empty folder was made again";
    EXPECT_FALSE(log.Contains("MyStuff"));
    for (const auto& [twin, bytes] : twins) {
        EXPECT_TRUE(log.Contains("Deleted " + Data() + "/" + twin + ", the temporary twin")) << twin;
    }
}

}  // namespace
}  // namespace orbika::platform::power_cut
