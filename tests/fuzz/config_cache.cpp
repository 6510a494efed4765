/*
 * Feeds one text to every reader a config can pass through: the cache file, the stored optional,
 * the remote value and the version finder. Each config found is cast to a tuning struct, and at
 * the end the whole text is tried as a config too. The two cache readers may refuse with a
 * JsonError; the later calls stand outside any try, so an exception from them escapes.
 */
#include <map>

#include "fuzz/fuzz_target.h"
#include "persistence/api/object_formatter.h"
#include "persistence/configs/config_cache_file.h"
#include "persistence/configs/remote_value.h"

// Configs come from the network, as remote values that may point at a cloud file, and are kept in the data folder.
namespace orbika::fuzz {
namespace {

struct Reward {
    std::string Currency;
    double Amount = 0;

    // The names given to the archive are the keys used in the seed text, so a renamed key needs a
    // change in both places.
    void Fields(Archive& a) {
        a("Currency", Currency);
        a("Amount", Amount);
    }
};

// The shapes of the game's tuning.
struct Tuning {
    std::vector<double> Prices;
    std::vector<Reward> Rewards;
    std::map<std::string, float> Multipliers;
    std::optional<int> Limit;

    void Fields(Archive& a) {
        a("Prices", Prices);
        a("Rewards", Rewards);
        a("Multipliers", Multipliers);
        a("Limit", Limit);
    }
};

void ReadTuning(const std::string& config) {
    const std::optional<Tuning> tuning = persistence::ObjectFormatter::Cast<Tuning>(Json(config), false);
    // Each number takes at least one character of the text, so a longer list would mean invented
    // entries. A config that does not fit gives an empty optional and is skipped.
    if (tuning) Require(tuning->Prices.size() <= config.size(), "no more prices than the text has room for");
}

}  // namespace

void FuzzOne(std::string_view bytes) {
    const std::string text(bytes);
    try {
        const persistence::ConfigData cached = persistence::ReadConfigCacheFile(text, "fuzz.save");
        if (cached.Config) ReadTuning(*cached.Config);
    } catch (const JsonError&) {
    }
    // The cache read in the background.
    try {
        const auto stored = FromJsonText<std::optional<persistence::ConfigData>>(text);
        if (stored && stored->Config) ReadTuning(*stored->Config);
    } catch (const JsonError&) {
    }

    // A pointer to a cloud file, or a plain config.
    if (const std::optional<persistence::ConfigData> remote = persistence::ReadRemoteValue(text)) {
        if (remote->Config) ReadTuning(*remote->Config);
    }
    for (const Version& version : persistence::FindVersions(text)) {
        // Four characters of slack are allowed because a version's written form may be longer than
        // the text it was found in.
        Require(version.ToString().size() <= text.size() + 4, "a version is made of the text's own digits");
    }
    ReadTuning(text);
}

std::vector<std::string> Seeds() {
    const std::string tuning =
        R"({"Prices":[10,12.5,1e9],"Rewards":[{"Currency":"Gems","Amount":5}],"Multipliers":{"x":1.5},"Limit":3})";
    const persistence::ConfigData cached{.Version = "4", .StorageConfigVersion = 7, .Config = tuning};
    const persistence::ConfigData bare{.Config = "{}"};
    // The seeds cover a full and a bare cache entry, pointers with and without a version, a plain
    // config, and a list. In the list one config is JSON escaped inside a string, and the other
    // entry has no config and a number too large for 32 bits.
    return {ToJsonText(cached),
            ToJsonText(bare),
            R"({"path": "prod/1.2.3/Shuttle.json", "version": "4"})",
            R"({"path": "1.0/Missions.json"})",
            tuning,
            R"([{"version":"2","config":"{\"Limit\":1}"},{"storageConfigVersion":99999999999}])"};
}

}  // namespace orbika::fuzz
