#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/api/remote_config.h"

namespace orbika::persistence {

class ConfigFields;

// An object whose tuning records are filled in by key.
class IConfigReceiver {
public:
    virtual ~IConfigReceiver() = default;

    // Marks the fields to fill, in order: `fields.InjectConfig("SpaceShuttleConfig", _shuttles);`
    virtual void DeclareConfigs(ConfigFields& fields) = 0;
    virtual void OnAllConfigsResolved() = 0;
};

// A receiver that is told of each record of type T.
template <class T>
class IConfigReceiverOf : public virtual IConfigReceiver {
public:
    virtual void OnConfigResolved(const T& config) = 0;
};

// The fields that one receiver has marked.
class ConfigFields {
public:
    struct Field {
        std::string ConfigKey;
        // Reads the record by the configs' one rule and returns the step that hands it to the receiver, none when the
        // key has no config. Throws JsonError for one that cannot be read.
        std::function<std::function<void()>(IRemoteConfigService&)> Read;
    };

    explicit ConfigFields(IConfigReceiver& receiver) : _receiver(receiver) {}

    // `linkedMethod` is called once the field is filled.
    template <class T>
    void InjectConfig(std::string configKey, T& field,
                      std::type_identity_t<std::function<void(const T&)>> linkedMethod = {}) {
        Add<T>(
            std::move(configKey), [&field](const std::shared_ptr<T>& config) { field = *config; }, linkedMethod);
    }

    // For a field that points at a base of the record's type.
    template <class ConfigType, class Base>
    void InjectConfigAs(std::string configKey, std::shared_ptr<Base>& field,
                        std::function<void(const ConfigType&)> linkedMethod = {}) {
        Add<ConfigType>(
            std::move(configKey), [&field](const std::shared_ptr<ConfigType>& config) { field = config; },
            linkedMethod);
    }

    const std::vector<Field>& All() const { return _fields; }

private:
    template <class T, class Store>
    void Add(std::string configKey, Store store, std::function<void(const T&)> linkedMethod) {
        auto* listener = dynamic_cast<IConfigReceiverOf<T>*>(&_receiver);
        const auto read = [=](IRemoteConfigService& configs) -> std::function<void()> {
            const auto config = std::make_shared<T>();
            if (configs.ReadConfig(configKey, *config) == ConfigSource::None) return nullptr;
            return [=] {
                store(config);
                if (listener) listener->OnConfigResolved(*config);
                if (linkedMethod) linkedMethod(*config);
            };
        };
        _fields.push_back({std::move(configKey), read});
    }

    IConfigReceiver& _receiver;
    std::vector<Field> _fields;
};

// Fills a receiver's marked fields from the config cache or the built-in defaults.
class IRemoteConfigInjectionService {
public:
    virtual ~IRemoteConfigInjectionService() = default;

    virtual void InjectConfigs(IConfigReceiver& receiver) = 0;
};

}  // namespace orbika::persistence
