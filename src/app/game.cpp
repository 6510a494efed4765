#include "app/game.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "app/content.h"
#include "engine/core/guard.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/input/event_system.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "samples/sample_scenes.h"

namespace orbika::app {

std::string LaunchOptions::DataFolderUnder(const std::string& folder) const {
    if (Sample.empty()) return folder;
    // Asked before anything opens, so that a mistyped name is a usage error even where no window could.
    const std::vector<std::string> names = samples::SampleSceneNames();
    if (std::ranges::find(names, Sample) == names.end()) {
        throw std::invalid_argument("there is no sample named " + Sample);
    }
    return folder + "/samples/" + Sample;
}

std::string DescribeSampleOption() {
    std::string text = "Start a sample scene in place of the game:";
    for (const std::string& name : samples::SampleSceneNames()) text += " " + name;
    return text;
}

std::string ObjectionToDataFolder(const std::string& folder) {
    if (folder.empty()) return "an empty name names no folder";
    // A name that the system takes for no folder could only be tried again and again, in vain, while the game plays.
    // The folder's whole name, as the game settles it, leaves room for the longest that the game gives a file in it.
    constexpr std::size_t kMostCharacters = PATH_MAX - 1 - NAME_MAX;
    std::error_code unknown;
    const std::string full = std::filesystem::absolute(folder, unknown).lexically_normal().string();
    for (const std::filesystem::path& part : std::filesystem::path(full)) {
        if (part.native().size() > NAME_MAX) {
            return fmt::format("a folder's name of {} characters is past the system's limit of {}",
                               part.native().size(), NAME_MAX);
        }
    }
    if (full.size() > kMostCharacters) {
        return fmt::format("a name of {} characters is past the {} that the system's limit on a path leaves to it",
                           full.size(), kMostCharacters);
    }
    return "";
}

Game::Game(platform::Host& host, const LaunchOptions& options)
    : _host(host),
      _crashReporter([&host](LogType type, std::string_view text) {
          if (type == LogType::Exception) host.Services().CrashReports.Report(text);
      }),
      _world(host) {
    FollowDisplay();
    // What the boot saves waits until it has read every record (its end lets it land).
    if (options.Sample.empty()) host.Files().HoldUntilRecordsRead();
    // Input is read from the first frame on, whether or not a scene asks for it.
    EventSystem::Current();
    RegisterContent(_world, options);
    Launch(_world, options);
    _awakeAt = _world.Now();
}

Game::~Game() {
    // A window closed or a process ended as the machine wakes quits as of the frame before the sleep.
    if (HasSlept()) {
        _world.QuitAsOf(_awakeAt);
    } else {
        _world.Quit();
    }
}

void Game::Step(double seconds) {
    ComeBackIfSlept();
    FollowDisplay();
    _world.Step(seconds);
    // A sleep that comes while the frame is under way, as a process stopped in the middle of one, is a gap after the
    // frame's start: the next frame leaves as of then, as after a sleep between two frames.
    const World::Moment ended = _world.Now();
    _awakeAt = World::IsGap(_world.FrameBegan(), ended) ? _world.FrameBegan() : ended;
}

void Game::ComeBackIfSlept() {
    if (!HasSlept()) return;
    _world.LeaveAsOf(_awakeAt);
    SetInBackground(false);
}

bool Game::HasSlept() const {
    const World::Moment now = _world.Now();
    if (_inBackground || _world.IsQuitting() || !World::IsGap(_awakeAt, now)) return false;
    Log::Info("The game was held for {:.1f} s with its window in view, and counts that time as away",
              now.Boot.Seconds - _awakeAt.Boot.Seconds);
    return true;
}

void Game::Draw(Gpu& gpu) {
    Guard("drawing", [&] { Global<RenderPipeline>().Draw(gpu, Vec2i(_world.ScreenSize())); });
}

void Game::SetInBackground(bool inBackground) {
    // A window hidden as the machine wakes, before any frame, left as of the frame before the sleep.
    if (inBackground && HasSlept()) _world.LeaveAsOf(_awakeAt);
    if (std::exchange(_inBackground, inBackground) && !inBackground) _awakeAt = _world.Now();
    if (inBackground) {
        _world.SetFocus(false);
        _world.SetPaused(true);
        _host.PollInBackground();
    } else {
        _world.SetPaused(false);
        _world.SetFocus(true);
    }
}

void Game::FollowDisplay() { _world.SetScreenSize(Vec2(_host.Display().Width, _host.Display().Height)); }

}  // namespace orbika::app
