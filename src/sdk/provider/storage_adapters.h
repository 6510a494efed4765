#pragma once

#include "persistence/api/cloud_storage.h"
#include "persistence/api/remote_config.h"
#include "sdk/app_services/remote_config_module.h"

namespace orbika::sdk {

// Serves the core's remote config from the SDK's module.
class RemoteConfigAdapter : public Object,
                            public persistence::IRemoteConfigAdapter,
                            public IHostedRemoteConfigCallbacks {
    void SetRemoteConfigCallback(Callback<> callback) override;
    bool ActivateRemoteConfig(Callback<> callbackBeforeActivation, Callback<> callbackAfterActivation) override;
    void SetDefaults(const OrderedMap<std::string, std::string>& defaults) override;
    std::optional<std::string> GetValue(const std::string& key) override;

    void FetchComplete() override { _onRemoteConfigFetched(); }

    Callback<> _onRemoteConfigFetched;
};

// Downloads from the app services' cloud storage. Every handler is called once: after a failure, with nothing.
class CloudStorageAdapter : public Object, public persistence::ICloudStorageAdapter {
    using Download = std::optional<std::string>;

    void OnInjected() override;
    void GetFileAsync(const std::string& referenceUri, const std::string& destinationFilePath,
                      Callback<> handle) override;
    void GetBytesAsync(const std::string& referenceUri, Callback<std::string> handle) override;
    void GetDownloadUrlAsync(const std::string& referenceUri, Callback<std::optional<std::string>> handle) override;
    void GetStreamAsync(const std::string& referenceUri, Callback<std::shared_ptr<std::istream>> handle) override;
    bool UriIsFullPath(const std::string& referenceUri) override;

    // `start` is given the object's path and the service's handler; `finish` the Download.
    void Fetch(const std::string& referenceUri, auto start, auto finish);
};

}  // namespace orbika::sdk
