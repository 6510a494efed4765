#pragma once

#include "engine/injection/inject.h"
#include "persistence/api/cloud_storage.h"

namespace orbika::framework {
class ILogService;
}

namespace orbika::persistence {

// Passes downloads with a usable reference on to the outside service.
class CloudStorageService : public Object, public ICloudStorageService {
public:
    // After this many real seconds a request for bytes is answered with none, so that it cannot hold the boot for ever.
    static constexpr double kDownloadTimeoutSeconds = 30;

    void GetFileAsync(const std::string& referenceUri, const std::string& destinationFilePath,
                      Callback<> handle) override;
    void GetBytesAsync(const std::string& referenceUri, Callback<std::string> handle) override;
    void GetDownloadUrlAsync(const std::string& referenceUri, Callback<std::optional<std::string>> handle) override;
    void GetStreamAsync(const std::string& referenceUri, Callback<std::shared_ptr<std::istream>> handle) override;
    bool UriIsFullPath(const std::string& referenceUri) override { return _adapter->UriIsFullPath(referenceUri); }

private:
    bool CheckReference(const std::string& referenceUri) const;

    Inject<ICloudStorageAdapter> _adapter{this};
    Inject<framework::ILogService> _log{this};
};

}  // namespace orbika::persistence
