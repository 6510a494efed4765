#include "sdk/files/sdk_files.h"

#include <fmt/core.h>

#include "engine/core/world.h"
#include "platform/files.h"
#include "platform/host.h"
#include "sdk/consent/consent_data.h"
#include "sdk/core/morvix_log.h"
#include "sdk/files/binary_graph.h"

namespace orbika::sdk {
namespace {

constexpr const char* kConsentPath = "/.MorvixSDK/user_consent.save";
constexpr const char* kConsentClass = "SerializableConsentData";
constexpr const char* kAdsInfosPath = "/.MorvixSDK/ads_infos.save";
constexpr const char* kAdsInfosClass = "MorvixSDK.AdsEventInfos";

// Tells whether the record joined the open group: one that could not be read in this run is kept as it stands.
bool SaveRecord(const char* path, const BinaryRecord& record) {
    try {
        return CurrentHost().Files().WriteBehind(path, WriteBinaryRecord(record)) != 0;
    } catch (const platform::FileError& error) {
        MorvixLog::Error("[Core] Can't write {} : {}", path, error.what());
        return false;
    }
}

// Nothing for a file that is missing, damaged or cannot be read; `isUnread`, where given, tells the last.
template <class T>
std::optional<T> LoadRecord(const char* path, const char* className, T (*convert)(const BinaryRecord&),
                            bool* isUnread = nullptr) {
    try {
        const std::optional<std::string> bytes = CurrentHost().Files().Read(path, kMostSdkFileBytes);
        if (bytes) return convert(ReadBinaryRecord(*bytes, className));
    } catch (const std::runtime_error& error) {
        // A read refused for a cause other than the bytes leaves the file as it stands, for the next start to read.
        const bool isKept = CurrentHost().Files().IsKeptUnread(path);
        if (isUnread) *isUnread = isKept;
        MorvixLog::Warning("[Core] Ignoring the {} file {} : {}", isKept ? "unreadable" : "damaged", path,
                           error.what());
    }
    return std::nullopt;
}

ConsentData ToConsent(const BinaryRecord& record) {
    const auto& statusName = record.Get<std::string>("consentStatus");
    const auto status = ParseEnum<ConsentStatus>(statusName);
    if (!status || !IsEnumDefined(*status)) throw DamagedRecord("its status is unknown");

    ConsentData data{record.Get<std::string>("applicableLaw"), *status};
    // The two lists go in step, one answer for each module. Lists that do not, or a module named twice, tell no answer
    // for sure: such a record is damaged, and the player is asked again where a law asks, rather than taking the
    // modules for unnamed or the later of two answers.
    const auto& keys = record.Get<std::vector<std::string>>("keys");
    const auto& values = record.Get<std::vector<bool>>("values");
    if (keys.size() != values.size()) {
        throw DamagedRecord(fmt::format("it holds {} modules and {} answers", keys.size(), values.size()));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!data.ModuleStatus.TryAdd(keys[i], values[i])) throw DamagedRecord("it names a module twice");
    }
    return data;
}

AdsEventInfos ToAdsInfos(const BinaryRecord& record) {
    return {record.Get<int32_t>("rv_shown"), record.Get<int32_t>("starting_date")};
}

}  // namespace

bool ConsentFileManager::SaveConsent(const ConsentData& userData) {
    return SaveRecord(kConsentPath, {kConsentClass,
                                     {{"applicableLaw", userData.ApplicableLaw},
                                      {"consentStatus", EnumName(userData.Status)},
                                      {"keys", userData.ModuleStatus.Keys()},
                                      {"values", userData.ModuleStatus.Values()}}});
}

void ConsentFileManager::LoadConsent(ConsentData& userData) {
    bool isUnread = false;
    const std::optional<ConsentData> stored = LoadRecord(kConsentPath, kConsentClass, ToConsent, &isUnread);
    userData.IsUnread = isUnread;
    if (isUnread) {
        return MorvixLog::Warning(
            "[Consent] The record cannot be read: nothing is granted until it can, or until the "
            "player answers again");
    }
    if (!stored) return MorvixLog::Warning("[Consent] File user_consent.json does not exists");

    // Earlier builds kept whatever law the lookup answered. Such a law counts as not known yet, as after a failed
    // lookup, and is never repeated; the player's answer stands as it was.
    userData.ApplicableLaw = stored->ApplicableLaw;
    if (!userData.ApplicableLaw.empty() && !IsPlainLaw(userData.ApplicableLaw)) {
        MorvixLog::Warning("[Consent] Ignoring the file's law of {} bytes, which is not a plain name",
                           userData.ApplicableLaw.size());
        userData.ApplicableLaw.clear();
    }
    userData.Status = stored->Status;
    for (const auto& [module, consent] : stored->ModuleStatus) userData.ModuleStatus.Set(module, consent);
}

void ConsentFileManager::ReplaceUnread() { CurrentHost().Files().LetGoUnread(kConsentPath); }

std::optional<AdsEventInfos> AdsEventInfos::Load() { return LoadRecord(kAdsInfosPath, kAdsInfosClass, ToAdsInfos); }

void AdsEventInfos::Save() const {
    SaveRecord(kAdsInfosPath, {kAdsInfosClass, {{"rv_shown", RvShown}, {"starting_date", StartingDate}}});
}

}  // namespace orbika::sdk
