#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace orbika::persistence {

// Downloads of files from cloud storage. A reference is a full address, or a path inside the game's own storage.
class ICloudStorage {
public:
    virtual ~ICloudStorage() = default;

    virtual void GetFileAsync(const std::string& referenceUri, const std::string& destinationFilePath,
                              Callback<> handle) = 0;
    // Hands no bytes when the reference does not resolve or the download fails.
    virtual void GetBytesAsync(const std::string& referenceUri, Callback<std::string> handle) = 0;
    virtual void GetDownloadUrlAsync(const std::string& referenceUri, Callback<std::optional<std::string>> handle) = 0;
    virtual void GetStreamAsync(const std::string& referenceUri, Callback<std::shared_ptr<std::istream>> handle) = 0;
    virtual bool UriIsFullPath(const std::string& referenceUri) = 0;
};

// The outside service.
class ICloudStorageAdapter : public ICloudStorage {};

// What the game uses: it turns away blank references, and sees to it that a request for bytes is answered.
class ICloudStorageService : public ICloudStorage {};

}  // namespace orbika::persistence
