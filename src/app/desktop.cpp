/*
 * Sets up host, window, GPU and game, then runs frames until the window is closed, the host is
 * signalled to quit or the game asks to. A visible game is stepped by the time since its last
 * frame, drawn and presented; a hidden one is neither stepped nor drawn while the window is
 * polled.
 */
#include "app/desktop.h"

#include <cstdio>

#include "app/game.h"
#include "engine/drawing/gpu.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/window.h"
#include "platform/folders.h"

namespace orbika::app {
namespace {

// How often a hidden game looks for signals and due notifications.
constexpr double kBackgroundPollSeconds = 0.25;

void RunFrames(platform::DesktopHost& host, platform::Window& window, Gpu& gpu, Game& game) {
    double lastFrameAt = host.Clock().Monotonic();
    while (!window.IsCloseRequested() && !host.IsQuitSignalled() && !game.IsQuitRequested()) {
        game.SetInBackground(!window.IsVisible());
        if (!window.IsVisible()) {
            window.Pump(kBackgroundPollSeconds);
            // Moves the last frame's time along, so that the first frame back in view does not
            // count the hidden time.
            lastFrameAt = host.Clock().Monotonic();
            continue;
        }
        const double now = host.Clock().Monotonic();
        game.Step(now - std::exchange(lastFrameAt, now));
        game.Draw(gpu);
        window.KeepScreenAwake(game.GetWorld().KeepScreenAwake);
        window.Present(game.GetWorld().TargetFrameRate);
        window.Pump();
    }
}

}  // namespace

void PlayOnDesktop(const DesktopOptions& options) {
    const LogSink terminal([&options](LogType type, std::string_view text) {
        // Unlike fmt, this does not throw when the terminal has gone.
        if (options.Verbose || type != LogType::Log) std::fprintf(stderr, "%s\n", std::string(text).c_str());
    });
    const std::string folder = options.DataFolder.empty() ? platform::DefaultDataFolder() : options.DataFolder;
    platform::DesktopHost host(options.Launch.DataFolderUnder(folder));
    platform::Window window(host);
    const std::unique_ptr<Gpu> gpu = Gpu::Create();
    // Declared last and so destroyed first: its destructor quits the world while GPU, window and
    // host still exist.
    Game game(host, options.Launch);
    RunFrames(host, window, *gpu, game);
}

}  // namespace orbika::app
