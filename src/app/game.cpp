#include "app/game.h"

#include "app/content.h"
#include "engine/core/guard.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/input/event_system.h"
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
    return folder.empty() ? "an empty name names no folder" : "";
}

Game::Game(platform::Host& host, const LaunchOptions& options)
    : _host(host),
      _crashReporter([&host](LogType type, std::string_view text) {
          if (type == LogType::Exception) host.Services().CrashReports.Report(text);
      }),
      _world(host) {
    FollowDisplay();
    // Input is read from the first frame on, whether or not a scene asks for it.
    EventSystem::Current();
    RegisterContent(_world, options);
    Launch(_world, options);
}

Game::~Game() { _world.Quit(); }

void Game::Step(double seconds) {
    FollowDisplay();
    _world.Step(seconds);
}

void Game::Draw(Gpu& gpu) {
    Guard("drawing", [&] { Global<RenderPipeline>().Draw(gpu, Vec2i(_world.ScreenSize())); });
}

void Game::SetInBackground(bool inBackground) {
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
