#pragma once

#include "platform/host.h"

namespace orbika::platform {

// The real machine. For as long as it exists, SIGTERM, SIGINT and SIGHUP ask the game to quit instead of killing it.
class DesktopHost : public Host {
public:
    explicit DesktopHost(std::string dataFolder);
    ~DesktopHost() override;

    bool IsQuitSignalled() const;
};

}  // namespace orbika::platform
