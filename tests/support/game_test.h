#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content.h"
#include "app/game.h"
#include "cheats/api/cheat_service.h"
#include "cheats/api/run_cheat.h"
#include "engine/canvas/layout.h"
#include "engine/input/tap_targets.h"
#include "engine/scene/scene.h"
#include "framework/app/game_context.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "persistence/saves/save_trouble_notice.h"
#include "platform/input_events.h"
#include "platform/network/network.h"
#include "platform/services/services.h"
#include "platform/test_host.h"
#include "support/log_capture.h"
#include "support/power_cuts.h"
#include "support/tutorial_progress.h"

namespace orbika::test {

// The whole game, with its real scenes and assets, on a hand-stepped host. Like WorldTest, it can own callbacks and
// fails on any exception or content fault that it does not claim. The player has every tutorial behind them, unless
// `Tutorials` is changed before the first launch.
//
//     TEST_F(WalletTest, SurvivesARestart) {
//         Boot();
//         Get<ICurrencyBalance>().Deposit(...);
//         Restart();
//         ...
class GameTest : public ::testing::Test, public Object {
public:
    static constexpr double kFrame = 1.0 / 60;

    ~GameTest() override {
        Expire();
        Quit();
    }

    // Starts the game without running a frame: the moment for `Resources::Override`.
    void Launch() {
        _game = std::make_unique<app::Game>(*_host, Options);
        if (!std::exchange(_wasLaunched, true)) RecordTutorialProgress(*_host, Tutorials, LessonToTake);
    }
    // Launches if need be, and runs until the loading screens are gone.
    void Boot() {
        if (!_game) Launch();
        if (!StepUntil(app::IsBooted)) throw std::runtime_error("The boot stopped after: " + Logs.Lines().back().Text);
    }
    // Quits as closing the window does, and waits as the host's end does until what the quit saved has landed (or is
    // held, as on a full disk), so that the test finds the folder as the next start would.
    void Quit() {
        _game.reset();
        _host->Files().WaitForWrites();
    }
    // Boots again on the same data folder, as a new process would, that long after the quit. Whatever was resolved
    // before is gone. The machine runs on meanwhile: its boot's clock counts the time.
    void Restart(double secondsLater = 0) {
        Relaunch(secondsLater);
        Boot();
    }
    // As `Restart`, with the machine started again meanwhile, so that only the calendar tells how long it was.
    void RestartAfterReboot(double secondsLater = 0) {
        Relaunch(secondsLater, /*reboots=*/true);
        Boot();
    }
    // As `Restart`, without running a frame. To move the clock between two runs, `Quit` and move it first. `meanwhile`
    // runs once the last host has gone, its writer with it, and before the next one reads the folder.
    void Relaunch(double secondsLater = 0, bool reboots = false, const std::function<void()>& meanwhile = {}) {
        if (secondsLater < 0) throw std::invalid_argument("time passes forward; move the clock instead");
        Quit();
        _host->Advance(secondsLater);
        const int64_t now = _host->Clock().UtcTicks();
        platform::BootTime boot = _host->Clock().SinceBoot();
        _host.reset();
        if (meanwhile) meanwhile();
        _host = std::make_unique<platform::TestHost>(_dataPath, ++_seed, now, _waitsForDisk, _calls);
        _host->Clock().SetBoot(std::move(boot));
        if (reboots) _host->Clock().Reboot();
        if (BeforeEachLandingStep) _host->Files().SetBeforeEachLandingStep(BeforeEachLandingStep);
        Launch();
    }
    // Boots again on the files as they were when the process was killed: what had been handed to the writer is on the
    // disk, and nothing that a quit would write is.
    void Kill(double secondsLater = 0) {
        KillAndRelaunch(secondsLater);
        Boot();
    }
    // As `Kill`, without running a frame; with `reboots`, the machine started again meanwhile, as after a power cut.
    // The folder is copied while the writer is still, and put back once it has gone: a group held by a failed try,
    // which the writer tries again on a timer, stays as that try left it, unless its retry came before the kill.
    void KillAndRelaunch(double secondsLater = 0, bool reboots = false) {
        namespace fs = std::filesystem;
        const platform::TemporaryFolder held;
        _host->Files().WhileStill([&] {
            fs::copy(_dataPath, held.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        });
        Relaunch(secondsLater, reboots, [&] {
            for (const fs::directory_entry& entry : fs::directory_iterator(_dataPath)) fs::remove_all(entry);
            fs::copy(held.Path(), _dataPath, fs::copy_options::recursive);
        });
    }
    // Goes to the background and stays there.
    void Leave() { _game->SetInBackground(true); }
    // Goes to the background and comes back, with what happens to the device meanwhile, as a change of zone.
    void StayAway(double seconds, const std::function<void()>& meanwhile = {}) {
        _game->SetInBackground(true);
        _host->Advance(seconds);
        if (meanwhile) meanwhile();
        _game->SetInBackground(false);
    }

    // Time
    void StepFrames(int frames = 1) {
        for (; frames > 0; --frames) {
            _host->Advance(kFrame);
            _host->Network().FinishTransfers();
            _game->Step(kFrame);
        }
    }
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }
    // As `StepFrames`, each frame waiting at its end until the writer has tried what it saved: landed it, or held it
    // after a failed try. The writer keeps the wall clock and hand-stepped frames outrun it, so a test that counts on
    // what a frame's saves did (the save trouble and its notice, a held group's retry, a file on the disk) steps so.
    void StepAndLand(int frames = 1) {
        for (; frames > 0; --frames) {
            StepFrames();
            _host->Files().WaitForWrites();
        }
    }
    // Saves and lands a frame at a time while the writer holds a group that a failed try left, a few times at most.
    void LandWhatIsHeld() {
        for (int tries = 0; tries < 20 && _host->Files().WriteTrouble(); ++tries) {
            Get<persistence::ISaveService>().SaveAll(false);
            StepAndLand();
        }
    }
    bool StepUntil(const std::function<bool()>& condition, double seconds = 60) {
        for (; seconds > 0 && !condition(); seconds -= kFrame) StepFrames();
        return condition();
    }

    // Touch, through the real input path. A finger goes down where a tap would reach the object, and fails the test
    // when nothing can; it lifts where it went down, whatever covers that place by then.
    void PressOn(SceneObject& object) {
        Layout::Flush();
        const std::optional<Vec2> point = FindTapPoint(object);
        ASSERT_TRUE(point) << object.Path() << " cannot be touched";
        _finger = *point;
        Touch(platform::TouchAction::Down);
    }
    void Lift() { Touch(platform::TouchAction::Up); }
    // Taps the HUD's mark that saves are held, which tells why again.
    void TapSaveTroubleMark() {
        const Ref<persistence::SaveTroubleMarkView> mark = FindComponent<persistence::SaveTroubleMarkView>();
        ASSERT_TRUE(mark);
        PressOn(mark->GetObject());
        Lift();
        StepSeconds(0.5);
    }
    void Hold(SceneObject& object, double seconds) {
        PressOn(object);
        StepSeconds(seconds);
        Lift();
    }

    // A service or signal as the game scene sees it.
    template <class T>
    T& Get() {
        return Injections().Get<T>();
    }
    Injector& Injections() { return FindComponent<framework::GameRoot>()->GetContext()->Injections(); }
    // Needs `Options.Cheats`.
    std::string Cheat(std::string_view classTitle, std::string_view entryTitle,
                      const std::vector<std::string>& values = {}) {
        return cheats::RunCheat(Get<cheats::ICheatService>(), classTitle, entryTitle, values);
    }
    platform::TestHost& Host() { return *_host; }
    // A new release of a config, as an operator publishes it: the next start reads it. Each release is a revision of
    // its own.
    void Publish(const std::string& key, const Json& config) {
        const std::string& folder = Get<persistence::IRemoteConfig>().CurrentStoragePath;
        _host->Services().CloudStorage.Put(folder + "/" + key + ".json", config.ToText());
        Json served = Json::Parse(_host->Files().Read("remote_config.json").value_or("{}"));
        Json pointer = Json::Object();
        pointer.Set("path", folder.substr(folder.rfind('/') + 1) + "/" + key + ".json");
        pointer.Set("version", std::to_string(++_published));
        served.Set(key, pointer);
        _host->Files().Write("remote_config.json", served.ToText());
    }
    // The files of this host, made anew, and of each later one land through these calls, as on a disk that refuses
    // them; with `waitsForDisk`, synced as on a device, so that a power cut's model tells what a cut leaves. Before
    // the first launch.
    void LandThrough(const platform::SystemCalls& calls, bool waitsForDisk = false) {
        _calls = &calls;
        _waitsForDisk = waitsForDisk;
        MakeTheHostAgain();
    }
    // The data folder is `data` in a folder of the test's own, so that what a test puts beside it, or a link to the
    // folder that holds it, meets no other copy of the tests. Before the first launch.
    void KeepTheDataFolderInAFolderOfItsOwn() {
        _dataPath = _dataFolder.Path() + "/data";
        MakeTheHostAgain();
    }
    // The folder that holds the data folder, once it is kept in one of the test's own.
    const std::string& FolderOfTheDataFolder() const { return _dataFolder.Path(); }

    LogCapture Logs;
    app::LaunchOptions Options;
    // Given to the files of each host that a relaunch makes: called before each step of landing a group, on the thread
    // that lands it, as where a test may die part-way.
    std::function<void()> BeforeEachLandingStep;
    TutorialProgress Tutorials = TutorialProgress::AllCompleted;
    // With every tutorial completed, one lesson that is still to come, named by its id.
    std::string LessonToTake;

private:
    void MakeTheHostAgain() {
        const int64_t now = _host->Clock().UtcTicks();
        _host.reset();
        // What the host of the fixture wrote, as a device id, is not left for the first launch.
        for (const auto& entry : std::filesystem::directory_iterator(_dataFolder.Path())) {
            std::filesystem::remove_all(entry);
        }
        std::filesystem::create_directories(_dataPath);
        _host = std::make_unique<platform::TestHost>(_dataPath, _seed, now, _waitsForDisk, _calls);
    }
    void Touch(platform::TouchAction action) {
        _host->PushInput(platform::TouchEvent{action, 0, _finger.x, World::Current().ScreenSize().y - _finger.y});
        StepFrames();
    }

    platform::TemporaryFolder _dataFolder;
    std::string _dataPath = _dataFolder.Path();
    uint64_t _seed = 1;
    int _published = 0;
    const platform::SystemCalls* _calls = nullptr;
    bool _waitsForDisk = false;
    bool _wasLaunched = false;
    std::unique_ptr<platform::TestHost> _host = std::make_unique<platform::TestHost>(_dataPath, _seed);
    std::unique_ptr<app::Game> _game;
    Vec2 _finger{0};
};

// A power cut model (PowerCuts) of a folder of the game's, its data folder unless told, that begins and ends while the
// writer is still: once it has tried what the frames before saved, which frames stepped by hand outrun. A landing under
// way as a model begins would race the model's making and be recorded from part-way, and one under way as it ends
// would go on in a model gone.
class GamePowerCuts : public PowerCuts {
public:
    explicit GamePowerCuts(GameTest& game, const std::string& folder = {}, Kind kind = Kind::SyncsFolders)
        : PowerCuts(Still(game, folder), kind), _game(game) {}
    ~GamePowerCuts() { _game.Host().Files().WaitForWrites(); }
    GamePowerCuts(const GamePowerCuts&) = delete;
    GamePowerCuts& operator=(const GamePowerCuts&) = delete;

private:
    static std::string Still(GameTest& game, const std::string& folder) {
        game.Host().Files().WaitForWrites();
        return folder.empty() ? game.Host().DataFolder() : folder;
    }
    GameTest& _game;
};

// Puts a copy of what one folder holds in the place of what another holds, a link copied as the link.
inline void PutInPlace(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(to)) fs::remove_all(entry);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// A folder as a kill right after the failures asked of a power cut model leaves it: copied as the landing's next step
// after the last of them finds it, the undo's or the retry's, on the landing's thread, which waits meanwhile, however
// soon the retry comes. Its step goes to GameTest::BeforeEachLandingStep before the host that lands is made; it
// watches the model once that records.
class KillAfterTheFailures : public std::enable_shared_from_this<KillAfterTheFailures> {
public:
    explicit KillAfterTheFailures(std::string folder) : _folder(std::move(folder)) {}

    std::function<void()> Step() {
        return [kill = shared_from_this()] {
            const std::lock_guard lock(kill->_lock);
            if (!kill->_failing || kill->_isCopied || kill->_failing->FailuresToCome() > 0) return;
            PutInPlace(kill->_folder, kill->_copy.Path());
            kill->_isCopied = true;
        };
    }
    void Watch(const PowerCuts* failing) {
        const std::lock_guard lock(_lock);
        _failing = failing;
    }
    // Puts the folder back as the kill left it; tells whether one came.
    bool PutBack() {
        const std::lock_guard lock(_lock);
        if (_isCopied) PutInPlace(_copy.Path(), _folder);
        return _isCopied;
    }

private:
    std::mutex _lock;
    std::string _folder;
    const PowerCuts* _failing = nullptr;
    bool _isCopied = false;
    platform::TemporaryFolder _copy;
};

// Boots again, the machine started anew, on the folder as `kill` left it, once the game that met the failures has gone:
// its end tries a held group once more at the latest. Tells whether a kill came; none boots where none did.
inline bool BootAsTheKillLeftIt(GameTest& game, KillAfterTheFailures& kill) {
    bool isKilled = false;
    game.Relaunch(0, /*reboots=*/true, [&] { isKilled = kill.PutBack(); });
    kill.Watch(nullptr);
    if (isKilled) game.Boot();
    return isKilled;
}

// A copy of the folder as a kill would leave it, while another thread may still be writing in it.
inline void CopyAsItStands(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    fs::remove_all(to);
    fs::create_directories(to);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path target = to / entry->path().lexically_relative(from);
        std::error_code vanished;
        if (entry->is_directory(vanished)) {
            fs::create_directories(target, vanished);
        } else {
            fs::copy_file(entry->path(), target, fs::copy_options::overwrite_existing, vanished);
        }
    }
}

// The files of a data folder but the lock's, each with its bytes: what the next start would find.
inline std::map<std::string, std::string> FilesOf(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).native();
        if (!entry.is_regular_file() || name.starts_with("game.lock")) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        files[name] = bytes.str();
    }
    return files;
}

// The files of the folder that were added, changed or removed since it held `before` (FilesOf).
inline std::vector<std::string> ChangedSince(const std::map<std::string, std::string>& before,
                                             const std::string& folder) {
    std::vector<std::string> names;
    const std::map<std::string, std::string> now = FilesOf(folder);
    for (const auto& [name, bytes] : now) {
        if (const auto was = before.find(name); was == before.end() || was->second != bytes) names.push_back(name);
    }
    for (const auto& [name, bytes] : before) {
        if (!now.contains(name)) names.push_back(name);
    }
    return names;
}

}  // namespace orbika::test
