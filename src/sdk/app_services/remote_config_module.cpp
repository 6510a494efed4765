/*
 * Supplies typed remote values by joining RemoteConfigModule, which the application talks to, with
 * HostedRemoteConfigSDK, which talks to the service. The wrapper registers with the app services
 * handler; once the services are ready it marks the module ready and has it hand over any waiting
 * defaults and start the fetch. The end of the fetch comes back through FetchCallback to the
 * registered callbacks. Activating the values is a separate step, ActivateRemoteConfigSDK.
 */
#include "sdk/app_services/remote_config_module.h"

#include "engine/data/numbers.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "sdk/core/implementations.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {
namespace {

platform::RemoteConfig& HostedConfig() { return CurrentHost().Services().RemoteConfig; }

std::string AsServiceText(const ConfigValue& value) {
    const auto toText = []<class T>(const T& held) {
        // bool counts as arithmetic too, so it has to be tested first to get its own spelling
        // here.
        if constexpr (std::is_same_v<T, bool>) {
            return std::string(held ? "true" : "false");
        } else if constexpr (std::is_arithmetic_v<T>) {
            return ToString(held);
        } else {
            // Text and bytes both land here and are copied element by element: the bytes {72, 105}
            // become "Hi". GetConfigValue turns such text back into bytes.
            return std::string(held.begin(), held.end());
        }
    };
    return std::visit(toText, value);
}

void LogFetchOutcome(platform::FetchOutcome outcome, const std::string& error) {
    switch (outcome) {
        case platform::FetchOutcome::Completed: return MorvixLog::Debug("[RemoteConfig] Config fetch succeed");
        case platform::FetchOutcome::Failed:
            return MorvixLog::Debug("[RemoteConfig] Config fetch failed with an unhandled exception.");
        case platform::FetchOutcome::Cancelled:
            return MorvixLog::Debug("[RemoteConfig] Config fetch failed with an exception : {}", error);
    }
    MorvixLog::Debug("[RemoteConfig] Config fetch with an unmanaged result");
}

}  // namespace

HostedRemoteConfigSDK::HostedRemoteConfigSDK() {
    if (const Ref<AppServicesHandler>& handler = MorvixSDKCore::Instance()->AppServices())
        handler->AddModuleToAppServicesList(this);
}

void HostedRemoteConfigSDK::AppServicesModuleInitialize() {
    // The flag goes first, because InitializeRemoteConfig returns with a warning while it is
    // unset.
    RemoteConfigModule::Access()->SetSdkReady(true);
    RemoteConfigModule::Access()->InitializeRemoteConfig();
}

void HostedRemoteConfigSDK::InitializeRemoteConfig() {
    const auto onFetched = [](platform::FetchOutcome outcome, const std::string& error) {
        LogFetchOutcome(outcome, error);
        // Runs for every outcome. The outcome itself is only logged, so callbacks learn that the
        // fetch has ended but not how.
        RemoteConfigModule::Access()->FetchCallback();
    };
    HostedConfig().Fetch(Callback<platform::FetchOutcome, std::string>{this, onFetched});
    HostedConfig().SetMinimumFetchInterval(0);
}

void HostedRemoteConfigSDK::SetDefaultsValue(const ConfigDefaults& defaults) {
    // Indexed by value.index(), so the names must keep the order of ConfigValue's alternatives:
    // int64_t is the second, index 1, and is logged as "integer".
    constexpr const char* kTypeNames[] = {"text", "integer", "double", "boolean", "bytes"};
    platform::RemoteConfig::Values texts;
    for (const auto& [key, value] : defaults) {
        texts[key] = AsServiceText(value);
        // Kept with its type, since the service is given only text and GetConfigValue needs the
        // type to choose a getter.
        _defaults.Set(key, value);
        MorvixLog::Debug("[RemoteConfig] Key : {}, type = {}", key, kTypeNames[value.index()]);
    }
    HostedConfig().SetDefaults(texts);
}

void HostedRemoteConfigSDK::ActivateConfig(const Callback<>& actionBeforeInit) {
    MorvixLog::Debug("[RemoteConfig] There is {} action set before activating config", actionBeforeInit ? "an" : "no");
    actionBeforeInit();
    HostedConfig().Activate();
}

std::optional<ConfigValue> HostedRemoteConfigSDK::GetConfigValue(const std::string& key) const {
    // The stored default serves for its type alone; its value is not returned from here. With an
    // int64_t default of 5 the answer is whatever GetInteger gives, and
    // RemoteConfigModule::GetConfigValue<double> on that key yields nothing.
    const ConfigValue* fallback = _defaults.TryGet(key);
    if (!fallback) return std::nullopt;
    if (std::holds_alternative<int64_t>(*fallback)) return HostedConfig().GetInteger(key);
    if (std::holds_alternative<double>(*fallback)) return HostedConfig().GetDouble(key);
    if (std::holds_alternative<bool>(*fallback)) return HostedConfig().GetBool(key);

    const std::string text = HostedConfig().GetString(key);
    if (std::holds_alternative<std::string>(*fallback)) return text;
    return std::vector<uint8_t>(text.begin(), text.end());
}

void HostedRemoteConfigSDK::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from {}", TypeName());
    // RemoteConfigModule is not an AppServicesModule itself, so the handler's Unsubscribe reaches
    // it through this wrapper.
    RemoteConfigModule::Access()->Unsubscribe();
}

Ref<RemoteConfigModule> RemoteConfigModule::Access() {
    const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
    return core ? core->OptionalModules().GetOr(kIdentifier).As<RemoteConfigModule>() : nullptr;
}

void RemoteConfigModule::OnCreate() {
    _sdk = Global<Implementations<RemoteConfigSDK>>().CreateFirst(
        "[RemoteConfig]", "[RemoteConfig] At least one remote config SDK detected, number of sdks",
        "No RemoteConfig SDK detected");
}

void RemoteConfigModule::SetSdkReady(bool value) {
    _sdkReady = value;
    MorvixLog::Info("[RemoteConfig] SDK is initialized");
}

void RemoteConfigModule::InitializeRemoteConfig() {
    if (!_sdk || !_sdkReady) return MorvixLog::Warning("[RemoteConfig] No SDK set or SDK not initialized");

    // Waiting defaults are handed over before the fetch begins. The else branch also covers an
    // application that has set none so far.
    if (_waitingDefaults) {
        MorvixLog::Debug("[RemoteConfig] SDK set default not called because it was not ready");
        _sdk->SetDefaultsValue(*_waitingDefaults);
    } else {
        MorvixLog::Debug("[RemoteConfig] SetDefaultsConfig already called");
    }
    _sdk->InitializeRemoteConfig();
}

void RemoteConfigModule::FetchCallback() {
    MorvixLog::Debug("[RemoteConfig] Fetch callback");
    // First, so that a callback which registers another does not leave it untold.
    _hasFetchBeenDone = true;
    // Loops over a copy, because a callback may call SetRemoteConfigCallback or Unsubscribe, and
    // changing _callbacks during the loop would invalidate its iterators.
    for (const auto& callback : std::vector(_callbacks)) {
        if (callback) callback->FetchComplete();
    }
}

void RemoteConfigModule::SetRemoteConfigCallback(IHostedRemoteConfigCallbacks& callback) {
    _callbacks.emplace_back(callback);
    if (!_hasFetchBeenDone) return;
    MorvixLog::Debug("[RemoteConfig] Fetch late callback for : {}", NameOf(typeid(callback)));
    callback.FetchComplete();
}

void RemoteConfigModule::SetDefaultsConfig(const ConfigDefaults& defaults) {
    if (!_sdk) return MorvixLog::Error("[RemoteConfig] SetDefaultConfig -> Remote Config sdk is null");
    MorvixLog::Debug("[RemoteConfig] SetDefaultConfig -> Remote Config sdk is not null");
    if (_sdkReady) return _sdk->SetDefaultsValue(defaults);

    // Early calls add up: defaults for key a and then for key b wait together as {a, b}.
    if (!_waitingDefaults) _waitingDefaults.emplace();
    for (const auto& [key, value] : defaults) _waitingDefaults->Set(key, value);
    MorvixLog::Warning("[RemoteConfig] SetDefaultsConfig -> Remote Config not initialized yet");
}

void RemoteConfigModule::ActivateRemoteConfigSDK(const Callback<>& actionBeforeInit) {
    // Without an SDK the action is dropped unrun.
    if (!_sdk) return MorvixLog::Warning("[RemoteConfig] ActivateRemoteConfigSDK - Remote Config sdk is null");
    MorvixLog::Info("[RemoteConfig] ActivateRemoteConfigSDK - Remote Config sdk is not null");
    _sdk->ActivateConfig(actionBeforeInit);
}

void RemoteConfigModule::Unsubscribe() {
    MorvixLog::Debug("[Unsubscribe] Calling from RemoteConfigModule");
    StopAllRoutines();
    // _hasFetchBeenDone stays as it is, so after a finished fetch a callback registered later is
    // still told at once.
    _callbacks.clear();
}

}  // namespace orbika::sdk
