/*
 * Fills a receiver in three steps: it declares its fields, each record is fetched and handed over
 * before the next is looked up, and the receiver is then told that the round is over.
 */
#include "persistence/configs/remote_config_injection_service.h"

#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"

namespace orbika::persistence {

void RemoteConfigInjectionService::InjectConfigs(IConfigReceiver& receiver) {
    ConfigFields fields(receiver);
    receiver.DeclareConfigs(fields);
    for (const ConfigFields::Field& field : fields.All()) {
        if (const std::function<void()> handOver = Resolve(field)) handOver();
    }
    // Reached even when some records were missing, so a receiver cannot take it as proof that
    // every field was filled.
    receiver.OnAllConfigsResolved();
}

std::function<void()> RemoteConfigInjectionService::Resolve(const ConfigFields::Field& field) {
    try {
        // The catch covers only the fetch: an exception from the returned step, which
        // InjectConfigs runs, reaches the caller.
        std::function<void()> handOver = field.Read(*_configs);
        if (!handOver) _log->LogError("RemoteLoader => IRemoteConfigService can't fetch: " + field.ConfigKey);
        return handOver;
    } catch (const JsonError& error) {
        _log->LogError(
            fmt::format("RemoteLoader => IRemoteConfigService key: {}, JSON error: {}", field.ConfigKey, error.what()));
        return nullptr;
    }
}

}  // namespace orbika::persistence
