#include "driver/rig.h"

#include <GLES3/gl3.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "cheats/api/cheat_service.h"
#include "driver/script.h"
#include "engine/canvas/atlas.h"
#include "engine/drawing/png.h"
#include "engine/scene/scene.h"
#include "platform/network/network.h"
#include "platform/preferences.h"
#include "platform/settings.h"

namespace orbika::driver {
namespace {

// By default the console is open at the start, where it would take every tap of a script. A choice made on its
// settings page still holds.
void KeepConsoleClosed(platform::Preferences& preferences) {
    const std::string_view key = cheats::CheatService::kShowOnStartKey;
    if (!preferences.HasKey(key)) preferences.SetInt(key, 0);
}

constexpr int kLargestWindowSide = 8192;

std::int64_t ParseClock(const std::string& text) {
    std::tm calendar{};
    const char* rest = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &calendar);
    if (!rest || *rest) throw UsageError("--clock takes a time such as 2030-01-07T12:00:00");
    return platform::kUnixEpochTicks + timegm(&calendar) * platform::kTicksPerSecond;
}

// `what` is the option or step that the size was given to.
void ParseSize(const std::string& text, platform::Display& display, std::string_view what) {
    int width = 0;
    int height = 0;
    char surplus = 0;
    const bool parsed = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &surplus) == 2;
    const auto [shorter, longer] = std::minmax(width, height);
    if (!parsed || shorter < 1 || longer > kLargestWindowSide)
        throw UsageError(fmt::format("{} takes a size such as 540x960", what));
    display.Width = width;
    display.Height = height;
}

std::chrono::duration<double> FrameDuration() { return std::chrono::duration<double>(Rig::kFrameSeconds); }

template <class Work>
double MillisecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

long Rig::FramesIn(double seconds) { return std::lround(std::ceil(seconds / kFrameSeconds - 1e-6)); }

Rig::Rig(Options options)
    : _options(std::move(options)),
      _log(_options.LogFile.empty() ? _scratch.Path() + "/log" : _options.LogFile, _options.Verbose) {
    if (_options.DataFolder.empty()) _options.DataFolder = _scratch.Path() + "/data";
    Start(ParseClock(_options.Clock));
}

Rig::~Rig() = default;

void Rig::Start(std::int64_t utcTicks) {
    const bool online = !_host || _host->Network().IsOnline();
    // A restart comes on the same machine, whose boot goes on; the first start of the driver on a boot of its own, just
    // begun. A machine up a while whose calendar has not moved on as far since the game last left it is one whose
    // calendar came back slow over a reboot, which the game reads as such, and a folder from a run that left at the
    // very moment of this one's clock would read so.
    std::optional<platform::BootTime> boot;
    if (_host) boot = _host->Clock().SinceBoot();
    _host.reset();
    // A new process would not draw the same numbers again.
    const std::uint64_t seed = _options.Seed + (std::uint64_t(_starts++) << 32);
    // A run that is to be killed writes as a device does, so that the kill may come while its writes are under way.
    _host = std::make_unique<platform::TestHost>(_options.Launch.DataFolderUnder(_options.DataFolder), seed, utcTicks,
                                                 _options.KillWithinSeconds > 0);
    if (boot) {
        _host->Clock().SetBoot(std::move(*boot));
    } else {
        _host->Clock().Reboot(0);
    }
    _host->Network().SetOnline(online);
    _host->Clock().SetLocalOffsetTicks(_localOffsetTicks);
    if (!_zoneName.empty()) _host->Clock().FollowMachineZone();
    if (!_law.empty()) SetLaw(_law);
    ParseSize(_options.Size, _host->Display(), "--size");
    if (_options.Launch.Cheats) KeepConsoleClosed(_host->Preferences());
    _game = std::make_unique<app::Game>(*_host, _options.Launch);
}

void Rig::RunFrame() {
    if (_killArmed) std::this_thread::sleep_until(_nextFrameAt);
    const std::lock_guard frame(*_frameLock);
    if (_killArmed) {
        _nextFrameAt = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(FrameDuration());
    }
    ++_framesRun;
    _host->Advance(kFrameSeconds);
    if (!_game) return;
    // Game time runs far faster than a server of the scenario's own could answer.
    _host->Network().FinishTransfers();
    const double update = MillisecondsOf([this] { _game->Step(kFrameSeconds); });
    _stats.AddUpdate(update);
    const double draw = _drawsEveryFrame ? Draw() : 0;
    _stats.AddFrame(update + draw, _framesRun, _step);
    if (_game->IsQuitRequested()) Quit();
    if (_afterFrame) _afterFrame();
    _log.Check();
}

void Rig::ArmKill(double withinSeconds) {
    if (_killArmed) return;
    constexpr double kSoonestSeconds = 1e-6;
    std::mt19937_64 chance(_options.Seed ^ std::random_device()());
    const double share = std::uniform_real_distribution(0.0, 1.0)(chance);
    const double seconds = kSoonestSeconds * std::pow(std::max(1.0, withinSeconds / kSoonestSeconds), share);
    fmt::print("the kill comes in {:.2f} ms\n", seconds * 1000);
    std::fflush(stdout);
    _killArmed = true;
    // The frame that armed it is the first to keep to the clock, so that the kill may come right after it.
    _nextFrameAt = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(FrameDuration());
    std::thread([lock = _frameLock, seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const std::lock_guard betweenFrames(*lock);
        kill(getpid(), SIGKILL);
    }).detach();
}

void Rig::RunFor(double seconds) {
    for (long frame = FramesIn(seconds); frame > 0; --frame) RunFrame();
}

bool Rig::RunUntil(const std::function<bool()>& condition, double seconds) {
    for (long frame = FramesIn(seconds); !condition(); --frame) {
        if (frame == 0) return false;
        RunFrame();
    }
    return true;
}

void Rig::StayAway(double seconds) {
    if (_game) _game->SetInBackground(true);
    _host->Advance(seconds);
    _host->PollInBackground();
    if (_game) _game->SetInBackground(false);
    RunFrame();
}

void Rig::Suspend(double seconds) {
    _host->Advance(seconds);
    RunFrame();
}

void Rig::Leave() {
    if (_game) _game->SetInBackground(true);
}

void Rig::ComeBack(double seconds) {
    _host->Advance(seconds);
    _host->PollInBackground();
    if (_game) _game->SetInBackground(false);
    RunFrame();
}

void Rig::Restart(double secondsLater, double clockMoved, bool reboots) {
    Quit();
    _host->Advance(secondsLater);
    _host->Clock().MoveWallClock(clockMoved);
    if (reboots) _host->Clock().Reboot();
    Start(_host->Clock().UtcTicks());
}

void Rig::SetTimeZone(double hoursAhead) {
    _localOffsetTicks = std::llround(hoursAhead * 3600) * platform::kTicksPerSecond;
    _zoneName.clear();
    _host->Clock().SetLocalOffsetTicks(_localOffsetTicks);
}

void Rig::SetTimeZone(const std::string& name) {
    // The zone is the process's, as on a player's machine, where TZ names it.
    setenv("TZ", name.c_str(), 1);
    _zoneName = name;
    _host->Clock().FollowMachineZone();
}

void Rig::Quit() {
    _afterFrame = nullptr;
    _game.reset();
    _gpu.reset();
    _log.Check();
}

void Rig::Resize(const std::string& size) {
    ParseSize(size, _host->Display(), "resize");
    _options.Size = size;
    // The drawing surface is made again at the new size when something is next drawn. What the game keeps on the
    // graphics device is sent again then.
    _gpu.reset();
    _context.reset();
    RunFrame();
}

void Rig::SetLaw(const std::string& law) {
    constexpr const char* kLookupHost = "http://127.0.0.1/consent";
    _law = law;
    _host->Settings().ConsentUrl = kLookupHost;
    _host->Network().ScriptedHttp =
        [law](const platform::HttpRequest& request) -> std::optional<platform::HttpResponse> {
        if (!request.Url.starts_with(kLookupHost)) return std::nullopt;
        return platform::HttpResponse{.Status = 200, .Body = fmt::format(R"({{"law":"{}"}})", law)};
    };
}

double Rig::Draw(bool counted) {
    const platform::Display& display = _host->Display();
    if (!_context) _context = std::make_unique<platform::OffscreenContext>(display.Width, display.Height);
    if (!_gpu) _gpu = Gpu::Create();
    const double milliseconds = MillisecondsOf([this] {
        _game->Draw(*_gpu);
        glFinish();
    });
    if (counted) _stats.AddDraw(milliseconds, _gpu->Stats().DrawCalls, _gpu->Stats().Triangles);
    return milliseconds;
}

void Rig::SaveShot(const std::string& name) {
    if (!_game) throw StepFailure("the game has quit");
    std::filesystem::path path = name;
    if (path.is_relative() && !_options.ShotsFolder.empty()) {
        path = std::filesystem::path(_options.ShotsFolder) / path;
        std::filesystem::create_directories(path.parent_path());
    }
    // Portraits are drawn a few a frame, so a window full of them fills in over its first frames. The picture shows it
    // as a player sees it a moment later: drawn again until nothing waits, each time with a fresh allowance.
    constexpr int kMostSettlingDraws = 50;
    Atlas& atlas = Global<Atlas>();
    int64_t waits = atlas.SlowDrawWaits();
    Draw();
    for (int draw = 0; draw < kMostSettlingDraws && atlas.SlowDrawWaits() != waits; ++draw) {
        waits = atlas.SlowDrawWaits();
        atlas.RenewSlowDraws();
        Draw(false);
    }
    SavePng(_gpu->ReadPixels(), path.string());
}

void Rig::ReportStats() { _stats.Report(_game ? Global<Scene>().ObjectCount() : 0); }

}  // namespace orbika::driver
