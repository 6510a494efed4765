#pragma once

namespace orbika::platform {

class Clock;
class Files;
class Network;
class Scheduler;
class Shell;
struct Device;

// What the local outside services are built on.
struct Surroundings {
    const platform::Clock& Clock;
    platform::Scheduler& Scheduler;
    platform::Files& Files;
    platform::Network& Network;
    const platform::Device& Device;
    platform::Shell& Shell;
};

}  // namespace orbika::platform
