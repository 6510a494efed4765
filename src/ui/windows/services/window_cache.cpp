/*
 * Reads a start-up list of window class names, and keeps window templates beside the instances
 * built from them. When a manager is handed in, the templates are reloaded, and the listed types
 * that belong to its layer and have no instance yet are built in its container and cached. Lookups
 * then pair a type's template with its instance, if there is one. Clearing a layer drops its
 * instances while the templates stay.
 */
#include "ui/windows/services/window_cache.h"

#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "platform/files.h"
#include "platform/host.h"

namespace orbika::ui {
namespace {

// One entry of the start-up list.
struct WindowsResources {
    std::string Type;
    bool LoadOnStart = true;

    void Fields(Archive& a) {
        a("Type", Type);
        a("LoadOnStart", LoadOnStart);
    }
};

}  // namespace

// A missing file reads as the empty list, and text that fails to parse is logged and adds no
// names. In both cases the model still counts as initialized and its event fires.
void WindowCacheModel::Initialize() {
    try {
        const std::string text = CurrentHost().Files().Read(kListPath, platform::kMostRecordBytes).value_or("[]");
        for (const WindowsResources& entry : FromJsonText<std::vector<WindowsResources>>(text, kListPath)) {
            if (entry.LoadOnStart) _classNames.push_back(entry.Type);
        }
    } catch (const std::exception& error) {
        _log->LogWarning(fmt::format("Lost windows json {}", error.what()));
    }
    _isInitialized = true;
    ModelInitializedEvent();
}

std::vector<TypeId> WindowCacheModel::GetWindowCache() const {
    std::vector<TypeId> types;
    for (const std::string& name : _classNames) types.push_back(FindWindowType(name));
    return types;
}

void WindowCacheService::InitializeCachedWindows(IWindowManager* manager) {
    if (!manager) return _log->LogError(" Windows manager is null");

    UpdateWindowCache();
    for (const TypeId type : _cacheModel->GetWindowCache()) {
        const CachedWindow window = Find(type);
        // Types of other layers are passed over here and built when the manager of their own layer
        // arrives.
        if (window.Template && !window.Instance && window.Template->Layer == manager->WindowLayer()) {
            AddWindowToCache(window.Template->Instantiate(manager->Container()));
        }
    }
}

void WindowCacheService::ClearWindowsCache(WindowLayers layer) {
    if (_windowsCache.empty()) return _log->LogWarning("Windows cache collection is empty");
    // Null references go too, whichever layer is being cleared.
    std::erase_if(_windowsCache,
                  [&](const Ref<IBaseWindow>& window) { return !window || window->WindowLayer() == layer; });
}

void WindowCacheService::RemoveWindowFromCache(IBaseWindow& instance) {
    std::erase(_windowsCache, Ref<IBaseWindow>(instance));
}

bool WindowCacheService::TryGetWindow(TypeId type, CachedWindow& window) {
    // A scene's installers register their windows after the application's boot has loaded the first ones.
    if (!Find(type).Template) UpdateWindowCache();
    // Looked up again, since the reload may just have brought the template in.
    window = Find(type);
    if (!window.Template) _log->LogWarning("Loaded window is empty");
    // Success means only that a template exists: `Instance` may still be null, and the caller then
    // has to build one.
    return window.Template != nullptr;
}

bool WindowCacheService::IsCacheContains(const Ref<IBaseWindow>& window) const {
    return window && std::ranges::count(_windowsCache, window) > 0;
}

CachedWindow WindowCacheService::Find(TypeId type) const {
    const auto recipe =
        std::ranges::find_if(_windowsCacheResources, [&](const auto& one) { return one->Type == type; });
    if (recipe == _windowsCacheResources.end()) return {};
    const auto instance =
        std::ranges::find_if(_windowsCache, [&](const auto& one) { return one && one->WindowType() == type; });
    return {*recipe, instance == _windowsCache.end() ? Ref<IBaseWindow>() : *instance};
}

}  // namespace orbika::ui
