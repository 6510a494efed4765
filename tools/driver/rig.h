#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "app/game.h"
#include "driver/frame_stats.h"
#include "driver/game_log.h"
#include "driver/options.h"
#include "engine/drawing/gpu.h"
#include "platform/desktop/offscreen_context.h"
#include "platform/test_host.h"

namespace orbika::driver {

// The game on a hand-stepped host. It outlives restarts of the game.
class Rig {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static long FramesIn(double seconds);

    explicit Rig(Options options);
    ~Rig();

    const Options& GetOptions() const { return _options; }
    GameLog& Log() { return _log; }
    platform::TestHost& Host() { return *_host; }
    Vec2 WindowSize() const { return Vec2(_host->Display().Width, _host->Display().Height); }
    long FramesRun() const { return _framesRun; }

    // Time. Each throws StepFailure in the frame in which the game logs an exception or a content fault.
    void RunFrame();
    void RunFor(double seconds);
    // Tells whether the condition came true in time.
    bool RunUntil(const std::function<bool()>& condition, double seconds);

    // The game's life. It can also quit of its own accord, after which only time passes.
    bool IsRunning() const { return _game != nullptr; }
    void StayAway(double seconds);
    // The machine sleeps that long with the game in view: every clock moves on and no frame runs, until the frame
    // in which it wakes.
    void Suspend(double seconds);
    // The same in two steps, so that what the game left behind can be looked at meanwhile.
    void Leave();
    void ComeBack(double seconds);
    // Quits, lets that long pass, moves the calendar (back for a negative number) and starts again, on the same boot
    // of the machine or after it has started again.
    void Restart(double secondsLater, double clockMoved = 0, bool reboots = false);
    void Quit();
    // As a player drags the window's edges: the game lays itself out again in the next frame.
    void Resize(const std::string& size);

    // Makes the consent lookup answer with this law, also after a restart.
    void SetLaw(const std::string& law);
    // The device's calendar, as a player sets it: moved without time passing, and its zone, also after a restart.
    void MoveWallClock(double seconds) { _host->Clock().MoveWallClock(seconds); }
    void SetTimeZone(double hoursAhead);
    // A zone of the machine's by its name (Europe/Berlin), with its summer time, from now on and after a restart.
    void SetTimeZone(const std::string& name);

    // Drawing. The graphics context is made only when something is first drawn.
    void SetDrawsEveryFrame(bool draws) { _drawsEveryFrame = draws; }
    // A relative path is taken from the shots folder, when there is one.
    void SaveShot(const std::string& name);

    // Runs after each frame of the game.
    void SetAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }
    // From now on each frame waits for its moment on the wall clock, as on a device, and a SIGKILL ends the process
    // between two frames at a random moment within that many seconds: each order of magnitude from a microsecond is
    // as likely as the next. Background work goes on meanwhile, so the kill may come before, during or after the
    // writes that the last frames began, which take from a few microseconds to a few milliseconds to land.
    void ArmKill(double withinSeconds);
    bool IsKillArmed() const { return _killArmed; }

    // The script place being played, named in the stats beside the longest frame.
    void SetStep(std::string place) { _step = std::move(place); }
    void ReportStats();

private:
    void Start(std::int64_t utcTicks);
    // Gives the milliseconds it took. An uncounted draw is left out of the stats.
    double Draw(bool counted = true);

    Options _options;
    platform::TemporaryFolder _scratch;
    GameLog _log;
    FrameStats _stats;
    std::string _law;
    std::int64_t _localOffsetTicks = 0;
    // Empty for the fixed offset above.
    std::string _zoneName;
    std::string _step;
    int _starts = 0;
    long _framesRun = 0;
    bool _drawsEveryFrame = false;
    std::function<void()> _afterFrame;
    bool _killArmed = false;
    std::chrono::steady_clock::time_point _nextFrameAt;
    // Held while a frame runs, so that the kill comes between frames.
    std::shared_ptr<std::mutex> _frameLock = std::make_shared<std::mutex>();
    std::unique_ptr<platform::OffscreenContext> _context;
    std::unique_ptr<Gpu> _gpu;
    std::unique_ptr<platform::TestHost> _host;
    std::unique_ptr<app::Game> _game;
};

}  // namespace orbika::driver
