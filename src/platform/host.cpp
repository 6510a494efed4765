#include "platform/host.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/device.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/network/network.h"
#include "platform/preferences.h"
#include "platform/scheduler.h"
#include "platform/services/services.h"
#include "platform/settings.h"
#include "platform/shell.h"

namespace orbika::platform {
namespace {

constexpr double kLockRetrySeconds = 1;

Durability DurabilityOf(const Host::Options& options) {
    return options.Isolated && !options.WaitsForDisk ? Durability::Cached : Durability::Flushed;
}

const SystemCalls& CallsOf(const Host::Options& options) { return options.Calls ? *options.Calls : RealSystemCalls(); }

// Before anything reads the data folder: the file layer changes it only while this game holds its lock, and the
// preferences land in the groups of the saves, so a group that a kill interrupted is finished first, or they would be
// read as they were before it and written so over it.
Files& Recovered(Files& files, std::shared_ptr<const Disk>& disk, std::unique_ptr<FolderLock>& lock,
                 std::unique_ptr<OwnFoldersLock>& ownFolders) {
    disk = files.LandingDisk();
    lock = std::make_unique<FolderLock>(files.Root(), *disk);
    // The saves may stand elsewhere, reached by a link that another data folder may hold too.
    ownFolders = std::make_unique<OwnFoldersLock>(files.Root(), *disk);
    files.SetLock(*lock);
    if (const size_t finished = files.Recover()) {
        Log::Warning("The files of an interrupted frame were finished: {} files", finished);
    }
    return files;
}

}  // namespace

struct Host::Facilities {
    explicit Facilities(Host& host)
        : Tasks(host.Clock()),
          Files(host.DataFolder(), DurabilityOf(host._options), CallsOf(host._options)),
          Preferences(Recovered(Files, LockDisk, Lock, OwnFolders)),
          Settings(LoadSettings(Files)),
          Device(LoadDevice(
              Files, [&host] { return host.NewGuid(); }, host._options.Isolated)),
          Network(host.Clock(), Tasks, host._options.Isolated ? Reach::Loopback : Reach::Anywhere),
          Services({host.Clock(), Tasks, Files, Network, Device, *host._shell}) {
        TakeLockLater();
    }

    // A data folder that could not be made yet is made and locked as soon as the disk lets it, so that a second game
    // started later finds it taken, and what waits lands at once; the writer, which takes it too before it lands
    // anything, may be first, and a retry while it lands waits for no landing: it tries again a second later. Once
    // another game holds it, nothing of this run lands there, and the writer tells why.
    void TakeLockLater() {
        if (const int error = Lock->TryTake();
            error != 0 && error != EWOULDBLOCK && error != EOWNERDEAD && error != ENOTRECOVERABLE) {
            Tasks.Post([this] { TakeLockLater(); }, kLockRetrySeconds);
        } else {
            Files.RetryHeld();
        }
    }

    platform::Scheduler Tasks;
    // Made with the disk of the files, once they are, and let go only after their last try to land; the disk, which
    // the lock goes on using, outlives both.
    std::shared_ptr<const Disk> LockDisk;
    std::unique_ptr<FolderLock> Lock;
    std::unique_ptr<OwnFoldersLock> OwnFolders;
    platform::Files Files;
    platform::Preferences Preferences;
    platform::Settings Settings;
    platform::Device Device;
    platform::Network Network;
    platform::Services Services;
    // When the folders are next looked at for a disk put back (Poll).
    double NextLookForADiskPutBack = 0;
};

Host::Host(Options options, std::unique_ptr<platform::Clock> clock, std::unique_ptr<Shell> shell)
    : _options(std::move(options)), _clock(std::move(clock)), _shell(std::move(shell)) {
    if (_options.AssetsFolder.empty()) _options.AssetsFolder = FindAssetsFolder();
    // Paths handed out below start with the data folder; a relative one is settled once, against the
    // working folder, so that the file layer never joins it a second time.
    if (!_options.DataFolder.empty()) {
        std::filesystem::path folder = std::filesystem::absolute(_options.DataFolder).lexically_normal();
        if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
        _options.DataFolder = folder.string();
    }
    _facilities = std::make_unique<Facilities>(*this);
}

Host::~Host() { _facilities->Files.WaitForWrites(); }

void Host::Poll() {
    // A disk put back under another device number, while the game holds the one that went, holds the folders on it by
    // no lock of this game's: they are locked again within a second, rather than at the next landing, which a lesson
    // or a player who saves nothing may keep off for long while a second game started on them takes them. A look
    // that finds nothing so allocates nothing, as a steady frame must not.
    if (const double now = _clock->Monotonic(); now >= _facilities->NextLookForADiskPutBack) {
        _facilities->NextLookForADiskPutBack = now + kLockRetrySeconds;
        _facilities->Files.HoldAgainWhatWasPutBack();
    }
    _facilities->Files.ReportFailedWrites();
    _facilities->Network.Poll();
    _facilities->Services.Notifications.ShowDue(/*inForeground=*/true);
    _facilities->Tasks.RunDue();
}

void Host::PollInBackground() { _facilities->Services.Notifications.ShowDue(/*inForeground=*/false); }

Scheduler& Host::Scheduler() { return _facilities->Tasks; }
Files& Host::Files() { return _facilities->Files; }
Preferences& Host::Preferences() { return _facilities->Preferences; }
Settings& Host::Settings() { return _facilities->Settings; }
Device& Host::Device() { return _facilities->Device; }
Network& Host::Network() { return _facilities->Network; }
Services& Host::Services() { return _facilities->Services; }

std::string Host::NewGuid() {
    // The time is mixed in so that a seeded game which is restarted does not repeat its identifiers.
    const auto now = static_cast<std::uint64_t>(_clock->UtcTicks());
    std::seed_seq seed{Seed(), Seed() >> 32, now, now >> 32, std::uint64_t{_guidCount++}};
    std::mt19937 bits(seed);

    std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& digit : guid) {
        if (digit == 'x') digit = "0123456789abcdef"[bits() % 16];
        if (digit == 'y') digit = "89ab"[bits() % 4];
    }
    return guid;
}

void Host::TakeInput(std::vector<InputEvent>& events) {
    events.clear();
    events.swap(_input);
}

}  // namespace orbika::platform
