/*
 * Reads the id asset once, when the manager is created, and answers lookups by category and name
 * from then on. The Fields methods fill a MorvixIDHolder from the JSON, the registered module
 * holders copy their shares of it into maps of their own, and the manager keeps those holders.
 * GetText and GetAdUnits both reach the maps through Find, so the names under which the
 * constructors store ids are the ones that callers have to ask for.
 */
#include "sdk/ids/id_holders.h"

#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "sdk/core/implementations.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {

// The quoted names, here and in the other Fields methods, are the keys in the JSON. A member can
// be renamed freely, but a changed key no longer matches the assets that exist.
void BundleIDs::Fields(Archive& a) {
    a("iOS", iOS);
    a("Android", Android);
    a("AppleID", AppleID);
}

void AdsMediationIDs::Fields(Archive& a) {
    a("interAdUnitsIos", InterAdUnitsIos);
    a("rewardedVideoAdUnitsIos", RewardedVideoAdUnitsIos);
    a("bannerAdUnitsIos", BannerAdUnitsIos);
    a("interAdUnitsAndroid", InterAdUnitsAndroid);
    a("rewardedVideoAdUnitsAndroid", RewardedVideoAdUnitsAndroid);
    a("bannerAdUnitsAndroid", BannerAdUnitsAndroid);
}

void AttributionIDs::Fields(Archive& a) {
    a("SDKKey", SDKKey);
    a("EnableDebug", EnableDebug);
    a("GetConversionData", GetConversionData);
}

void AdNetworkIDs::Fields(Archive& a) { a("adNetworkKey", AdNetworkKey); }

void MorvixIDHolder::Fields(Archive& a) {
    a("bundleIds", BundleIds);
    a("adsMediationIds", AdsMediationIds);
    a("attributionIds", AttributionIds);
    a("adNetworkIds", AdNetworkIds);
}

GeneralIDHolder::GeneralIDHolder(const MorvixIDHolder& asset) : ModuleIDHolder(kCategory) {
    _ids.Set(kAndroidBundleId, asset.BundleIds.Android);
    _ids.Set("iOS Bundle ID", asset.BundleIds.iOS);
    _ids.Set(kAppStoreId, asset.BundleIds.AppleID);
}

// Storing and looking up both build their key here, so the two cannot drift apart: RV with "iOS"
// gives "Rewarded Video Ad Units iOS".
std::string AdsMediationIDHolder::KeyOf(AdFormat format, const std::string& os) {
    const std::string rest = " Ad Units " + os;
    switch (format) {
        case AdFormat::INTER: return "Interstitial" + rest;
        case AdFormat::RV: return "Rewarded Video" + rest;
        case AdFormat::BANNER: return "Banner" + rest;
    }
    // Reached only by a value outside the three formats. The key then starts with a space, and the
    // constructor below stores nothing under it.
    return rest;
}

AdsMediationIDHolder::AdsMediationIDHolder(const MorvixIDHolder& asset) : ModuleIDHolder(kCategory) {
    const auto add = [this](AdFormat format, const char* os, const std::optional<AdUnitList>& units) {
        // A list that is absent gets no entry, so GetAdUnits throws for it; one that is present
        // but empty is stored and returned empty.
        if (units) _ids.Set(KeyOf(format, os), *units);
    };
    const AdsMediationIDs& ids = asset.AdsMediationIds;
    add(AdFormat::INTER, "iOS", ids.InterAdUnitsIos);
    add(AdFormat::RV, "iOS", ids.RewardedVideoAdUnitsIos);
    add(AdFormat::BANNER, "iOS", ids.BannerAdUnitsIos);
    add(AdFormat::INTER, "Android", ids.InterAdUnitsAndroid);
    add(AdFormat::RV, "Android", ids.RewardedVideoAdUnitsAndroid);
    add(AdFormat::BANNER, "Android", ids.BannerAdUnitsAndroid);
}

AttributionIDHolder::AttributionIDHolder(const MorvixIDHolder& asset) : ModuleIDHolder(kCategory) {
    _ids.Set(kKey, asset.AttributionIds.SDKKey);
    // An IdValue holds either text or a list of ad units, so a flag has to be stored as text.
    _ids.Set(kDebug, ToString(asset.AttributionIds.EnableDebug));
    _ids.Set(kGetConversionData, ToString(asset.AttributionIds.GetConversionData));
}

AdNetworkIDHolder::AdNetworkIDHolder(const MorvixIDHolder& asset) : ModuleIDHolder(kCategory) {
    _ids.Set(kKey, asset.AdNetworkIds.AdNetworkKey);
}

AdUnitList InternalIDHolder::GetAdUnits(AdFormat format) const {
    // No system is passed, so KeyOf takes its default, Android.
    const std::string key = AdsMediationIDHolder::KeyOf(format);
    const std::optional<AdUnitList> units = GetID<AdUnitList>(AdsMediationIDHolder::kCategory, key);
    // This is a std::logic_error too, which the advertising adapter catches to fall back on the
    // default ad unit.
    if (!units) throw std::out_of_range("There is no list of " + key);
    return *units;
}

void IDHolderManager::OnCreate() {
    constexpr const char* kAssetPath = "MorvixIDHolder";
    const std::optional<std::string> text = Resources::LoadText(kAssetPath, "json");
    // Without the asset there are no holders: GetText then gives empty text, and GetAdUnits
    // throws.
    if (!text) return;

    const auto asset = FromJsonText<MorvixIDHolder>(*text, kAssetPath);
    for (const auto& entry : Global<Implementations<ModuleIDHolder, const MorvixIDHolder&>>().Entries) {
        _moduleIds.push_back(entry.Create(asset));
    }
}

const IdValue* IDHolderManager::Find(const std::string& category, const std::string& id) const {
    for (const auto& holder : _moduleIds) {
        // The first holder of the category decides. If it lacks the id the answer is null, and no
        // later holder is asked.
        if (holder->GetModuleIdentifier() == category) return holder->GetId(id);
    }
    return nullptr;
}

void MorvixSDKUtilities::ShowRatePopup() {
    const Ref<MorvixSDKCore> core = MorvixSDKCore::Instance();
    const std::string id =
        core ? core->GetSettings().IDHolder->GetText(GeneralIDHolder::kCategory, GeneralIDHolder::kAndroidBundleId)
             : "";
    // The id is empty both without a core and without a bundle id in the asset, so this one check
    // covers the two.
    if (id.empty())
        return MorvixLog::Warning(
            "[RatingPopup] You need to set your Android Bundle ID to use ShowRatePopup() (Android)");

    const std::string url = "market://details?id=" + id;
    MorvixLog::Debug("[RatingPopup] Rate Popup Android : URL = {}", url);
    CurrentHost().Services().Store.OpenUrl(url);
}

}  // namespace orbika::sdk
