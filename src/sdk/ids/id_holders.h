#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/data/ordered_map.h"
#include "engine/scene/component.h"
#include "sdk/ads/ad_types.h"

namespace orbika {
class Archive;
}

namespace orbika::sdk {

using AdUnitList = std::vector<std::string>;

struct BundleIDs {
    std::string iOS;
    std::string Android;
    std::string AppleID;

    void Fields(Archive& a);
};

struct AdsMediationIDs {
    std::optional<AdUnitList> InterAdUnitsIos;
    std::optional<AdUnitList> RewardedVideoAdUnitsIos;
    std::optional<AdUnitList> BannerAdUnitsIos;
    std::optional<AdUnitList> InterAdUnitsAndroid;
    std::optional<AdUnitList> RewardedVideoAdUnitsAndroid;
    std::optional<AdUnitList> BannerAdUnitsAndroid;

    void Fields(Archive& a);
};

struct AttributionIDs {
    std::string SDKKey;
    bool EnableDebug = false;
    bool GetConversionData = false;

    void Fields(Archive& a);
};

struct AdNetworkIDs {
    std::string AdNetworkKey;

    void Fields(Archive& a);
};

// The asset with every id that the SDK hands to the outside services.
struct MorvixIDHolder {
    BundleIDs BundleIds;
    AdsMediationIDs AdsMediationIds;
    AttributionIDs AttributionIds;
    AdNetworkIDs AdNetworkIds;

    void Fields(Archive& a);
};

using IdValue = std::variant<std::string, AdUnitList>;

// One module's share of the asset, by name.
class ModuleIDHolder {
public:
    virtual ~ModuleIDHolder() = default;

    const std::string& GetModuleIdentifier() const { return _moduleIdentifier; }
    // Null when it has none of that name.
    const IdValue* GetId(const std::string& identifier) const { return _ids.TryGet(identifier); }

protected:
    explicit ModuleIDHolder(std::string moduleIdentifier) : _moduleIdentifier(std::move(moduleIdentifier)) {}

    OrderedMap<std::string, IdValue> _ids;

private:
    std::string _moduleIdentifier;
};

struct GeneralIDHolder : ModuleIDHolder {
    static constexpr const char* kCategory = "GeneralBundleID";
    static constexpr const char* kAndroidBundleId = "Android Bundle ID";
    static constexpr const char* kAppStoreId = "AppStore App ID";
    explicit GeneralIDHolder(const MorvixIDHolder& asset);
};

struct AdsMediationIDHolder : ModuleIDHolder {
    static constexpr const char* kCategory = "AdsMediation Module";
    // Such as "Banner Ad Units Android".
    static std::string KeyOf(AdFormat format, const std::string& os = "Android");
    explicit AdsMediationIDHolder(const MorvixIDHolder& asset);
};

struct AttributionIDHolder : ModuleIDHolder {
    static constexpr const char* kCategory = "AttributionSDK";
    static constexpr const char* kKey = "Attribution Key";
    // These two are "True" or "False".
    static constexpr const char* kDebug = "Attribution Debug";
    static constexpr const char* kGetConversionData = "Attribution Get Conversion Data";
    explicit AttributionIDHolder(const MorvixIDHolder& asset);
};

struct AdNetworkIDHolder : ModuleIDHolder {
    static constexpr const char* kCategory = "AdNetwork Module";
    static constexpr const char* kKey = "AdNetwork Key";
    explicit AdNetworkIDHolder(const MorvixIDHolder& asset);
};

// Answers lookups of ids by category and name.
class InternalIDHolder : public Component {
public:
    // Nothing for an unknown category or name, or a value that is no T.
    template <class T>
    std::optional<T> GetID(const std::string& category, const std::string& id) const {
        const T* value = std::get_if<T>(Find(category, id));
        return value ? std::optional(*value) : std::nullopt;
    }
    std::string GetText(const std::string& category, const std::string& id) const {
        return GetID<std::string>(category, id).value_or("");
    }
    // Throws std::out_of_range when the asset lacks the list.
    AdUnitList GetAdUnits(AdFormat format) const;

protected:
    virtual const IdValue* Find(const std::string& category, const std::string& id) const = 0;
};

// Splits the asset "MorvixIDHolder" among the modules' holders.
class IDHolderManager : public InternalIDHolder {
    void OnCreate() override;
    const IdValue* Find(const std::string& category, const std::string& id) const override;

    std::vector<std::unique_ptr<ModuleIDHolder>> _moduleIds;
};

namespace MorvixSDKUtilities {

// Opens the game's store page.
void ShowRatePopup();

}  // namespace MorvixSDKUtilities
}  // namespace orbika::sdk
