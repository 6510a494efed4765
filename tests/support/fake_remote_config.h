/*
 * Serves configs from a map in memory and from the game's resources, with no network or delay.
 * Both setters fill the one map, and the cached, tried and stored reads share a single lookup. The
 * published config comes from the map alone and the default one from the resources alone, so a
 * test can tell the two apart. Callbacks run before the call that takes them returns.
 */
#pragma once

#include "engine/resources/resources.h"
#include "persistence/api/remote_config.h"

namespace orbika::test {

// Answers a key with what the test has set, else with the game's own "DefaultConfig/<key>".
class FakeRemoteConfig : public Object, public persistence::IRemoteConfigService {
public:
    // Takes JSON text or a record.
    template <class T>
    void Set(const std::string& key, const T& config) {
        SetDefault(key, ToJson(config));
    }

    void SetDefault(const std::string& key, Json value) override { _values.Set(key, std::move(value)); }
    void Fetch(Callback<bool> callback) override { callback(true); }
    bool Fetched() const override { return true; }

private:
    bool Read(const std::string& key, persistence::CastTarget value) override {
        // A key in the map settles the answer: if its value cannot be cast, the read fails and
        // does not fall back to the built-in text.
        if (const Json* set = _values.TryGet(key)) return persistence::ObjectFormatter::CastInto(*set, value);
        const std::optional<std::string> builtIn = Resources::LoadText("DefaultConfig/" + key);
        return builtIn && persistence::ObjectFormatter::CastInto(*builtIn, value);
    }

    // What the test has set is published.
    std::optional<Json> PublishedConfig(const std::string& key) override {
        const Json* set = _values.TryGet(key);
        if (!set) return std::nullopt;
        try {
            Json config =
                Json::Parse(set->IsString() ? set->AsString() : set->ToText(), persistence::PublishedConfigName(key));
            return config.IsNull() ? std::nullopt : std::optional<Json>(std::move(config));
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }

    std::optional<Json> DefaultConfig(const std::string& key) override {
        const std::optional<std::string> builtIn = Resources::LoadText("DefaultConfig/" + key);
        return builtIn ? std::optional<Json>(*builtIn) : std::nullopt;
    }

    bool ReadCached(const std::string& key, persistence::CastTarget value) override { return Read(key, value); }
    bool TryRead(const std::string& key, persistence::CastTarget value) override { return Read(key, value); }

    void ReadStorage(const std::string& key, persistence::CastTarget value, std::function<void(bool)> done) override {
        done(Read(key, value));
    }

    OrderedMap<std::string, Json> _values;
};

}  // namespace orbika::test
