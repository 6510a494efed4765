#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_events.h"

namespace orbika::platform {

class Files;
class Network;
class Preferences;
class Scheduler;
class Shell;
struct Device;
struct Services;
struct Settings;
struct SystemCalls;

// The machine as one game sees it: its clocks, folders, screen, network and outside services.
class Host {
public:
    struct Options {
        std::string DataFolder;
        // Empty for the assets/ folder of the tree that the program was built in.
        std::string AssetsFolder;
        std::uint64_t Seed = 0;
        // Nothing is learnt from the machine, no traffic leaves it, and writes do not wait for the disk.
        bool Isolated = false;
        // Writes wait for the disk, in the background, even when isolated: as on a device, for a test of kills.
        bool WaitsForDisk = false;
        // What lands the files; nothing for the system's own calls. A test makes them fail as a refusing disk does.
        const SystemCalls* Calls = nullptr;
    };

    // Creates the data folder, and finishes the group of files that a kill interrupted before it reads any. Throws
    // when another game is using it. A folder that refuses to be made or written, as on a full disk or one made
    // read-only, is no reason to stop: what the game saves is held until the disk takes it (Files::WriteTrouble).
    Host(Options options, std::unique_ptr<platform::Clock> clock, std::unique_ptr<Shell> shell);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const platform::Clock& Clock() const { return *_clock; }
    std::uint64_t Seed() const { return _options.Seed; }
    const std::string& AssetsFolder() const { return _options.AssetsFolder; }
    const std::string& DataFolder() const { return _options.DataFolder; }

    // Delivers, on the main thread, the work that has finished in the background or fallen due. Call once a frame.
    void Poll();
    // What goes on while the game is in the background and runs no frames.
    void PollInBackground();
    platform::Scheduler& Scheduler();

    // The data folder
    platform::Files& Files();
    platform::Preferences& Preferences();
    platform::Settings& Settings();

    // The device and what lies beyond it
    platform::Device& Device();
    platform::Network& Network();
    platform::Services& Services();
    // A random identifier in the usual 36-character form.
    std::string NewGuid();

    // The screen and what the player does on it
    platform::Display& Display() { return _display; }
    void PushInput(InputEvent event) { _input.push_back(std::move(event)); }
    // Replaces the contents of `events` with those pushed since the last call.
    void TakeInput(std::vector<InputEvent>& events);

protected:
    Options _options;
    std::unique_ptr<platform::Clock> _clock;
    std::unique_ptr<Shell> _shell;

private:
    struct Facilities;

    platform::Display _display;
    std::vector<InputEvent> _input;
    std::uint32_t _guidCount = 0;
    std::unique_ptr<Facilities> _facilities;
};

}  // namespace orbika::platform
