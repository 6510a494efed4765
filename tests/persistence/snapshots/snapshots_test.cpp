/*
 * Tests snapshots of the saves, local and remote, over files, a network and an HTTP server that
 * the tests drive. A test boots a run, writes saves through the save service, and has a snapshot
 * made, listed, restored or deleted, either through the menu's buttons or by calling the service.
 * A restore asks the game to quit, so its outcome is read after a second boot over the same files.
 * Work on the network ends only when transfers are finished and frames stepped, which the
 * fixtures' helpers do after each action.
 */
#include <sys/resource.h>

#include <csignal>

#include "engine/scene/scene.h"
#include "persistence/api/save_service.h"
#include "persistence/persistence_test.h"
#include "persistence/saves/save_package_installer.h"
#include "persistence/snapshots/snapshot_tool.h"
#include "persistence/snapshots/snapshot_views.h"
#include "platform/network/network.h"
#include "platform/settings.h"
#include "platform/zip_archive.h"
#include "support/fingers.h"
#include "support/servers/http_server.h"

namespace orbika::persistence {
namespace {

using FileNames = std::vector<std::string>;

class SnapshotTest : public PersistenceTest {
protected:
    void AddInstallers(framework::InstallerContextView& root) override {
        root.AddInstaller<SavePackageInstaller>();
        root.AddInstaller<SnapshotToolInstaller>();
    }

    // Called again within a test, this starts the next run over the files that the last one left,
    // which is how a restore is checked.
    void Boot() {
        Launch();
        ASSERT_TRUE(AwaitBackground([this] { return IsBooted; }));
        Settle();
    }
    // Transfers are finished first, so that the frames stepped after them can act on the replies.
    void Settle() {
        Host.Network().FinishTransfers();
        StepSeconds(0.5);
    }
    void Tap(std::string_view name) {
        Hand.Tap(*FindComponent<SnapshotView>()->GetObject().FindDescendant(name));
        Settle();
    }
    static size_t ShownRows() { return FindComponents<SnapshotItemView>().size(); }

    ISaveService& Saves() { return Injections().Get<ISaveService>(); }
    ISnapshotService& Local() { return Injections().Get<ISnapshotService>(); }

    test::Fingers Hand{*this};
};

TEST_F(SnapshotTest, ATesterCreatesASnapshotAndTheNextRunHasItsProgress) {
    Boot();
    // Nothing else in this test has written Level by the time of the snapshot, so a Level.data in
    // it shows that OnSaveAll was raised and its listener's save was included.
    Saves().OnSaveAll.Add(this, [this] { Saves().Save(5, "Level"); });
    Saves().SetSaveState(false);
    Local().TryOpenSnapshotMenu();
    Settle();
    Tap("NameInput");
    // The name holds an underscore, which also separates the parts of the folder's name, and must
    // still be read back whole.
    Hand.Type("a_b");
    Tap("Create");
    EXPECT_EQ(Files.ListFiles("Saves_BK_07.01.2030-12.00.01_a_b"), FileNames{"Level.data"});
    Tap("Refresh");
    ASSERT_EQ(ShownRows(), 1u);
    EXPECT_EQ(FindComponent<SnapshotItemView>()->GetSnapshotName(), "a_b");

    Saves().SetSaveState(true);
    // Both saves are newer than the snapshot: a restore has to put 5 back in place of 9 and remove
    // Units, not merge the two sets.
    Saves().Save(9, "Level");
    Saves().Save(1, "Units/Later");
    Tap("Load");
    EXPECT_TRUE(TheWorld.IsQuitRequested());
    // A save made between the restore and the quit must not land over the restored 5.
    Saves().Save(10, "Level");
    Boot();
    EXPECT_EQ(Saves().Load<int>("Level"), 5);
    EXPECT_FALSE(Files.FolderExists("Saves/Units"));

    Local().TryOpenSnapshotMenu();
    Settle();
    Tap("Delete");
    EXPECT_EQ(ShownRows(), 0u);
    EXPECT_FALSE(Files.FolderExists("Saves_BK_07.01.2030-12.00.01_a_b"));
}

TEST_F(SnapshotTest, FoldersAreListedByTheirNamesAndAMissingOneCostsNoSaves) {
    for (const char* folder : {"Saves_BK", "Saves_BK_date_", "Saves_BK_date_x_Saves_BK_y", "Other"}) {
        Files.CreateFolder(folder);
    }
    Boot();
    Saves().Save(5, "Level");
    Local().CreateNewSnapshot("../out");
    FileNames listed;
    for (const SnapshotData& each : Local().SnapshotsList()) listed.push_back(each.DateText + "|" + each.Name);
    // Each entry is what remains once "Saves_BK_" is taken out wherever it stands and the rest is
    // cut at its first underscore: "Saves_BK_date_x_Saves_BK_y" becomes "date_x_y", then "date"
    // and "x_y". "Saves_BK" lacks the last underscore, so it stays and is cut into "Saves" and
    // "BK". "Other" and "../out" give no entry.
    EXPECT_EQ(listed, (FileNames{"Saves|BK", "date|", "date|x_y"}));

    // The list is not refreshed after this, so its first entry still names the deleted folder.
    Files.DeleteFolder("Saves_BK");
    const std::string id = Local().SnapshotsList().front().Id;
    EXPECT_THROW(Local().UseSnapshot(id), platform::FileError);
    EXPECT_THROW(Local().DeleteSnapshot(id), platform::FileError);
    EXPECT_TRUE(Saves().IsSaveAllowed());
    EXPECT_EQ(Files.ListFiles("Saves"), FileNames{"Level.data"});
}

// A disk that takes no more than a few bytes of a file, as one that is full: the copy of the saves fails part-way.
class SmallFileLimit {
public:
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error instead. The handler that stood before is kept for the destructor.
    explicit SmallFileLimit(rlim_t bytes) : _ignored(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_before);
        rlimit limit = _before;
        // Only the soft limit is lowered: an unprivileged process could not raise the hard one
        // again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallFileLimit() {
        // The limit goes back before the handler, so that no write can meet the low limit with the
        // signal's default action in force.
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _ignored);
    }

private:
    rlimit _before{};
    void (*_ignored)(int);
};

TEST_F(SnapshotTest, ASnapshotThatCannotBeMadeWholeLeavesNoneToRestore) {
    Boot();
    Saves().Save(5, "A");
    Saves().Save(std::string(4000, 'x'), "B");
    Saves().Save(7, "C");
    // The limit holds for the whole process, so the saves must have landed before it is set. Of
    // the three, only B, with its 4000 characters, is over the 1000 bytes.
    Files.WaitForWrites();
    {
        const SmallFileLimit limit(1000);
        EXPECT_ANY_THROW(Local().CreateNewSnapshot("backup"));
    }
    // What was copied before the failure is no snapshot: a restore of it would start the game without its other saves.
    Local().Refresh(SourceType::Local);
    EXPECT_EQ(Local().SnapshotsList().size(), 0u);
    for (const std::string& folder : Files.ListFolders(Files.Root())) EXPECT_FALSE(folder.starts_with("Saves_BK"));
}

// What a run that ended part-way left of a snapshot's work, as a copy that a kill or a power cut cut short, is deleted
// by the next start, and none of it is listed.
TEST_F(SnapshotTest, WorkLeftOverIsDeletedByTheNextStart) {
    // Written before the boot, so that the start finds it.
    Files.Write("SnapshotWork/0123/Level.data", "5");
    Boot();
    EXPECT_FALSE(Files.FolderExists("SnapshotWork"));
    Local().Refresh(SourceType::Local);
    EXPECT_EQ(Local().SnapshotsList().size(), 0u);
    // A snapshot made after it is whole at its name, with no work left beside it.
    Saves().Save(5, "Level");
    Local().CreateNewSnapshot("after");
    ASSERT_EQ(Local().SnapshotsList().size(), 1u);
    EXPECT_EQ(Files.ListFiles(Local().SnapshotsList().front().Path), FileNames{"Level.data"});
    EXPECT_EQ(Files.ListFolders("SnapshotWork"), FileNames{});
}

class RemoteSnapshotTest : public SnapshotTest {
protected:
    void BootWithRecords(const std::string& records) {
        // The address, the key and the reply with the records are in place before the boot, so the
        // run has them from its start.
        Host.Settings().BackendUrl = Server.Url();
        Host.Settings().BackendAuthKey = "key=secret";
        Server.Answer("/openApi/playerSave", {.Body = records});
        Boot();
        Saves().Save(5, "Level");
    }
    void Upload(const std::string& name, test::HttpServer::Reply reply) {
        Server.Answer("/openApi/playerSave/upload/" + name + ".zip", reply);
        Remote().CreateNewSnapshot(name);
        Settle();
    }
    void Use(size_t index) {
        Remote().UseSnapshot(Remote().SnapshotsList().at(index).Id);
        Settle();
    }
    IRemoteSnapshotService& Remote() { return Injections().Get<IRemoteSnapshotService>(); }

    test::HttpServer Server;
};

TEST_F(RemoteSnapshotTest, AnUploadIsListedOnceAndItsNewestVersionIsRestored) {
    BootWithRecords("[]");
    Upload("my save", {.Body = R"({"name": "my save.zip", "lastVersionId": "1"})"});
    // The second reply spells its key in capitals and gives the version as a number, not a string;
    // both forms must be read, and the record must replace the first one of that name.
    Upload("my save", {.Body = R"({"NAME": "my save.zip", "lastVersionId": 2})"});
    const test::HttpServer::Request upload = Server.Requests().back();
    EXPECT_EQ(upload.Target, "/openApi/playerSave/upload/my%20save.zip?key=secret");
    const platform::FormField& file = upload.Form.at(0);
    EXPECT_EQ(file.Name + " " + file.FileName + " " + file.ContentType, "file snapshot.zip application/zip");
    EXPECT_EQ(platform::UnpackZip(file.Bytes).at(0),
              (platform::ZipEntry{"/Level.data", *Files.Read("Saves/Level.data")}));
    EXPECT_EQ(Files.ListFolders("SnapshotWork"), FileNames{});

    Saves().Save(9, "Level");
    // The server hands back the very bytes that were uploaded, so the restore has to bring back 5
    // over the 9 saved since.
    Server.Answer("/openApi/playerSave/get/my save.zip", {.Body = file.Bytes});
    Remote().TryOpenSnapshotMenu();
    Settle();
    EXPECT_EQ(ShownRows(), 0u);
    Tap("RemoteTab");
    ASSERT_EQ(ShownRows(), 1u);
    EXPECT_FALSE(FindComponent<SnapshotItemView>()->GetObject().FindDescendant("Delete")->IsActiveSelf());
    Tap("Load");
    EXPECT_EQ(Server.Requests().back().Target, "/openApi/playerSave/get/my%20save.zip?version=2&key=secret");
    EXPECT_TRUE(TheWorld.IsQuitRequested());
    Boot();
    EXPECT_EQ(Saves().Load<int>("Level"), 5);
}

TEST_F(RemoteSnapshotTest, HostileNamesAndFailedTransfersTouchNothingElse) {
    BootWithRecords(R"([{"name": "...zip"}, {"name": "../up.zip"}, {"name": "Saves.zip"}, {"name": "nested"}])");
    Files.Write("RemoteConfigs/kept.save", "kept");
    // Neither a version that is not a number nor a refused upload adds a record, so the list stays
    // at four. The local folder that shares the snapshot's name keeps its file.
    Upload("RemoteConfigs", {.Body = R"({"name": "RemoteConfigs.zip", "lastVersionId": "next"})"});
    Upload("refused", {.Status = 500});
    EXPECT_TRUE(Logs.Contains("Can't create remote snapshot"));
    EXPECT_EQ(Remote().SnapshotsList().size(), 4u);
    EXPECT_EQ(Files.Read("RemoteConfigs/kept.save"), "kept");

    const size_t requests = Server.Requests().size();
    // Without its ".zip", "...zip" is "..", and "../up.zip" holds a path: neither may lead to a
    // request, nor may a new snapshot named "..".
    Use(0);
    Use(1);
    Remote().CreateNewSnapshot("..");
    Settle();
    EXPECT_EQ(Server.Requests().size(), requests);

    // No reply was set for this download. Its failure is logged without the key, which requests
    // carry in their address, and the current saves stay as they were.
    Use(2);
    EXPECT_TRUE(Logs.Claim("Exception in a remote snapshot"));
    EXPECT_FALSE(Logs.Contains("secret"));
    EXPECT_FALSE(TheWorld.IsQuitRequested());
    EXPECT_EQ(Files.ListFiles("Saves"), FileNames{"Level.data"});

    Server.Answer("/openApi/playerSave/get/nested",
                  {.Body = platform::PackZip({{"../../../../a.data", "a"}, {"deep/b.data", "b"}, {"deep/..", "c"}})});
    Use(3);
    // Entries land directly in Saves under the last part of their path: "../../../../a.data" as
    // a.data and "deep/b.data" as b.data, while "deep/.." yields no file. Level.data is gone, as a
    // restore replaces the whole folder.
    EXPECT_EQ(Files.ListFilesAtAnyDepth("Saves"), (FileNames{"a.data", "b.data"}));
}

}  // namespace
}  // namespace orbika::persistence
