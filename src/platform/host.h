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
class Services;
struct Device;
struct Settings;

// The machine as one game sees it: its clocks, folders, screen, network and outside services.
class Host {
public:
    struct Options {
        std::string DataFolder;
        // Empty for the assets/ folder of the tree that the program was built in.
        std::string AssetsFolder;
        std::uint64_t Seed = 0;
    };

    // Creates the data folder. Throws when it cannot be written or another game is using it.
    Host(Options options, std::unique_ptr<platform::Clock> clock);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const platform::Clock& Clock() const { return *_clock; }
    std::uint64_t Seed() const { return _options.Seed; }
    const std::string& AssetsFolder() const { return _options.AssetsFolder; }
    const std::string& DataFolder() const { return _options.DataFolder; }

    // Delivers, on the main thread, the work that has finished in the background or fallen due. Call once a frame.
    void Poll();
    platform::Scheduler& Scheduler();

    // The screen and what the player does on it
    platform::Display& Display() { return _display; }
    void PushInput(InputEvent event) { _input.push_back(std::move(event)); }
    // Replaces the contents of `events` with those pushed since the last call.
    void TakeInput(std::vector<InputEvent>& events);

protected:
    Options _options;
    std::unique_ptr<platform::Clock> _clock;

private:
    struct Parts;

    platform::Display _display;
    std::vector<InputEvent> _input;
    std::unique_ptr<Parts> _parts;
};

}  // namespace orbika::platform
