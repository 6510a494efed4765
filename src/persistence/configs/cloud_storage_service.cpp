/*
 * Screens download requests before they reach the adapter: a blank reference is logged and goes no
 * further, and its handle is not called. File, URL and stream requests are passed on unchanged.
 * Only a request for bytes gets a time limit, so its handle is shared between the adapter's answer
 * and a timer, and the first of them uses it up.
 */
#include "persistence/configs/cloud_storage_service.h"

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "framework/services/logging.h"

namespace orbika::persistence {

void CloudStorageService::GetFileAsync(const std::string& referenceUri, const std::string& destinationFilePath,
                                       Callback<> handle) {
    if (CheckReference(referenceUri)) _adapter->GetFileAsync(referenceUri, destinationFilePath, handle);
}

void CloudStorageService::GetBytesAsync(const std::string& referenceUri, Callback<std::string> handle) {
    if (!CheckReference(referenceUri)) return;
    const auto waiting = std::make_shared<Callback<std::string>>(std::move(handle));
    // The exchange empties the shared callback before the call, so whichever of download and timer
    // comes second finds no handle left.
    const auto answerOnce = [waiting](const std::string& bytes) { std::exchange(*waiting, nullptr)(bytes); };
    _adapter->GetBytesAsync(referenceUri, {this, answerOnce});
    // An adapter that answered at once has emptied the callback already, and then no timer is
    // posted.
    if (*waiting) World::Current().Post({this, [answerOnce] { answerOnce(""); }}, kDownloadTimeoutSeconds);
}

void CloudStorageService::GetDownloadUrlAsync(const std::string& referenceUri,
                                              Callback<std::optional<std::string>> handle) {
    if (CheckReference(referenceUri)) _adapter->GetDownloadUrlAsync(referenceUri, handle);
}

void CloudStorageService::GetStreamAsync(const std::string& referenceUri,
                                         Callback<std::shared_ptr<std::istream>> handle) {
    if (CheckReference(referenceUri)) _adapter->GetStreamAsync(referenceUri, handle);
}

bool CloudStorageService::CheckReference(const std::string& referenceUri) const {
    if (IsBlank(referenceUri)) _log->LogWarning("URL isn't valid, check it");
    return !IsBlank(referenceUri);
}

}  // namespace orbika::persistence
