#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/injection/inject.h"
#include "persistence/api/save_service.h"

namespace orbika::persistence {

// One save to read at boot.
struct PreloadData {
    std::string Key;
    SaveOptionsRequest Options;

    void Fields(Archive& a);
};

struct SaveServiceSettings {
    std::vector<PreloadData> PreloadSavesList;

    void Fields(Archive& a) { a("PreloadSavesList", PreloadSavesList); }
};

class ISaveModel {
public:
    virtual ~ISaveModel() = default;
    virtual const SaveServiceSettings& Settings() const = 0;
};

// The settings of the first file under assets/SaveService/, or empty ones.
class SaveModel : public Object, public ISaveModel {
public:
    const SaveServiceSettings& Settings() const override { return _settings; }

private:
    void OnInjected() override;

    SaveServiceSettings _settings;
};

// Keeps the saves that the boot needs in memory.
class ISavePreloader {
public:
    virtual ~ISavePreloader() = default;

    virtual void PreloadSaves(Callback<bool> onLoaded) = 0;
    virtual bool IsPreloaded(const std::string& key) const = 0;
    // The whole text of the key's file, decrypted, so that it loads exactly as the file would.
    virtual std::optional<std::string> GetPreloadedSave(const std::string& key) const = 0;
    // Ignores a key that was not preloaded.
    virtual void UpdatePreloadedSave(const std::string& key, const std::string& data) = 0;
};

class PreloaderSaveService : public Object, public ISavePreloader {
public:
    void PreloadSaves(Callback<bool> onLoaded) override;
    bool IsPreloaded(const std::string& key) const override { return _preloadedSaves.contains(key); }
    std::optional<std::string> GetPreloadedSave(const std::string& key) const override;
    void UpdatePreloadedSave(const std::string& key, const std::string& data) override;

private:
    Inject<ISaveService> _saves{this};
    Inject<ISaveModel> _model{this};
    std::unordered_map<std::string, std::string> _preloadedSaves;
};

}  // namespace orbika::persistence
