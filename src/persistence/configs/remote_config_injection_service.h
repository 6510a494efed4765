#pragma once

#include "engine/injection/inject.h"
#include "persistence/api/config_injection.h"

namespace orbika::framework {
class ILogService;
}

namespace orbika::persistence {

class IRemoteConfigService;

// Fills a receiver's fields one by one. A record that cannot be had is logged and leaves its field as it was.
class RemoteConfigInjectionService : public Object, public IRemoteConfigInjectionService {
public:
    void InjectConfigs(IConfigReceiver& receiver) override;

private:
    // The step that hands the record over; empty when there is no record.
    std::function<void()> Resolve(const ConfigFields::Field& field);

    Inject<framework::ILogService> _log{this};
    Inject<IRemoteConfigService> _configs{this};
};

}  // namespace orbika::persistence
