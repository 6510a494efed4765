/*
 * Keeps each save as a JSON value under its key, so that saving and loading need no disk. SaveAll
 * raises OnSaveAll when the gate is open, and a store made in answer meets the same gate again in
 * Store. Loads convert the kept JSON into the caller's target, and neither they nor the deletions
 * ask the gate.
 */
#pragma once

#include "engine/data/ordered_map.h"
#include "persistence/api/save_service.h"

namespace orbika::test {

// Saves kept as JSON in memory, behind the same gate and the same conversions as the real ones.
class MemorySaveService : public Object, public persistence::ISaveService {
public:
    // The payloads by key, for a test to arrange and inspect: `Saves["Crew Save"] = Json::Parse(R"({"Level": 2})");`
    OrderedMap<std::string, Json> Saves;
    int WriteCount = 0;

    bool Has(const std::string& key) const { return Saves.contains(key); }

    // Shutting wins over a forced save, and nothing here clears `_shut` again.
    bool IsSaveAllowed() const override { return !_shut && (_allowed || _forced); }
    void SetSaveState(bool isActive) override { _allowed = isActive; }
    void ShutForTheRun() override { _shut = true; }

    void SaveAll(bool forceSave) override {
        _forced = forceSave;
        // `_forced` holds only while the handlers run, so that their stores pass a gate that
        // SetSaveState closed.
        if (IsSaveAllowed()) OnSaveAll.Invoke();
        _forced = false;
    }

    void SaveAllAsynchronously(bool forceSave, Completion done) override {
        SaveAll(forceSave);
        // `done` runs before the return, and gets null even when the gate kept the saves out.
        done(nullptr);
    }

    bool TryReadJson(const std::string& key, std::string& json, const persistence::SaveOptionsRequest&) override {
        json = Has(key) ? Saves.at(key).ToText() : "";
        return Has(key);
    }

    bool TryGetSaveVersion(const std::string&, persistence::SaveVersionData&) override { return false; }
    void DeleteSave(const std::string& key, const std::string& = {}) override { Saves.erase(key); }
    void DeleteAllSaves() override { Saves.clear(); }
    void DeleteAllSavesExcept(const std::vector<std::string>& keptKeys, persistence::UnreadFiles) override {
        for (const std::string& key : Saves.Keys()) {
            if (std::ranges::count(keptKeys, key) == 0) Saves.erase(key);
        }
    }

private:
    void Store(const SaveRequest& request) override {
        if (!IsSaveAllowed()) return;
        // The payload is kept as its text reads back, not as the request held it.
        Saves.Set(request.Key, Json::Parse(request.Payload.ToText()));
        ++WriteCount;
    }

    void StoreInBackground(const SaveRequest& request, Completion done) override {
        Store(request);
        done(nullptr);
    }

    bool LoadInto(const std::string& key, persistence::CastTarget save, persistence::LocalSaveVersionData&,
                  const persistence::SaveOptionsRequest&) override {
        return Has(key) && Convert(Saves.at(key), save);
    }

    void LoadEach(const std::string& folderPath, persistence::CastTarget save,
                  const std::function<void(bool)>& visit) override {
        for (const auto& [key, payload] : Saves) {
            // The folder is the key up to its last slash: "a/b/c" is visited for "a/b" but not for
            // "a", and a key without a slash for the empty path.
            const size_t slash = key.rfind('/');
            if (folderPath == key.substr(0, slash == std::string::npos ? 0 : slash)) visit(Convert(payload, save));
        }
    }

    static bool Convert(const Json& payload, persistence::CastTarget save) {
        try {
            return persistence::ObjectFormatter::CastInto(payload, save);
        } catch (const JsonError&) {
            return false;
        }
    }

    bool _allowed = true;
    bool _forced = false;
    bool _shut = false;
};

}  // namespace orbika::test
