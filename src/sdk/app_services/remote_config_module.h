#pragma once

#include <optional>
#include <variant>

#include "engine/core/callback.h"
#include "engine/data/ordered_map.h"
#include "sdk/app_services/app_services_handler.h"
#include "sdk/core/module_template.h"

namespace orbika::sdk {

// A remote value is read as the type of its default.
using ConfigValue = std::variant<std::string, int64_t, double, bool, std::vector<uint8_t>>;
using ConfigDefaults = OrderedMap<std::string, ConfigValue>;

// Hears that the fetch has ended, well or not.
class IHostedRemoteConfigCallbacks {
public:
    virtual ~IHostedRemoteConfigCallbacks() = default;
    virtual void FetchComplete() = 0;
};

// Wraps one remote-config service.
class RemoteConfigSDK : public Object {
public:
    virtual void SetDefaultsValue(const ConfigDefaults& defaults) = 0;
    virtual void ActivateConfig(const Callback<>& actionBeforeInit) = 0;
    // Nothing for a key without a default.
    virtual std::optional<ConfigValue> GetConfigValue(const std::string& key) const = 0;
    // Starts the fetch.
    virtual void InitializeRemoteConfig() = 0;
};

// Wraps the remote config that the app services host.
class HostedRemoteConfigSDK : public RemoteConfigSDK, public AppServicesModule {
public:
    HostedRemoteConfigSDK();

private:
    void SetDefaultsValue(const ConfigDefaults& defaults) override;
    void ActivateConfig(const Callback<>& actionBeforeInit) override;
    std::optional<ConfigValue> GetConfigValue(const std::string& key) const override;
    void InitializeRemoteConfig() override;

    void AppServicesModuleInitialize() override;
    void Unsubscribe() override;

    ConfigDefaults _defaults;
};

// Fetches the remote values once per run, as soon as the app services are ready.
class RemoteConfigModule : public ModuleTemplate {
public:
    static constexpr const char* kIdentifier = "RemoteConfigModule";
    // The facade's module; unset when there is none.
    static Ref<RemoteConfigModule> Access();
    std::string Identifier() const override { return kIdentifier; }

    // For the application. Defaults that come early wait, and a callback that comes late is told at once.
    void SetDefaultsConfig(const ConfigDefaults& defaults);
    void SetRemoteConfigCallback(IHostedRemoteConfigCallbacks& callback);
    void ActivateRemoteConfigSDK(const Callback<>& actionBeforeInit);
    // Nothing unless the key's default is a T.
    template <class T>
    std::optional<T> GetConfigValue(const std::string& key) const {
        const std::optional<ConfigValue> value = _sdk ? _sdk->GetConfigValue(key) : std::nullopt;
        return value && std::holds_alternative<T>(*value) ? std::optional(std::get<T>(*value)) : std::nullopt;
    }

    // For the wrapper
    void SetSdkReady(bool value);
    void InitializeRemoteConfig();
    void FetchCallback();
    void Unsubscribe();

private:
    void OnCreate() override;

    std::unique_ptr<RemoteConfigSDK> _sdk;
    std::vector<Ref<IHostedRemoteConfigCallbacks>> _callbacks;
    std::optional<ConfigDefaults> _waitingDefaults;
    bool _sdkReady = false;
    bool _hasFetchBeenDone = false;
};

}  // namespace orbika::sdk
