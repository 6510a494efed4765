#include "platform/host.h"

#include "platform/folders.h"
#include "platform/scheduler.h"

namespace orbika::platform {

struct Host::Parts {
    explicit Parts(Host& host) : Lock(host.DataFolder()), Tasks(host.Clock()) {}

    FolderLock Lock;
    platform::Scheduler Tasks;
};

Host::Host(Options options, std::unique_ptr<platform::Clock> clock)
    : _options(std::move(options)), _clock(std::move(clock)), _parts(std::make_unique<Parts>(*this)) {
    if (_options.AssetsFolder.empty()) _options.AssetsFolder = FindAssetsFolder();
}

Host::~Host() = default;

void Host::Poll() { _parts->Tasks.RunDue(); }

Scheduler& Host::Scheduler() { return _parts->Tasks; }

void Host::TakeInput(std::vector<InputEvent>& events) {
    events.clear();
    events.swap(_input);
}

}  // namespace orbika::platform
