#pragma once

#include "framework/services/logging.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace orbika::ui {

// The window classes to build as soon as their layer has a manager, rather than at their first opening.
class IWindowCacheModel {
public:
    virtual ~IWindowCacheModel() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual std::vector<TypeId> GetWindowCache() const = 0;

    Callback<> ModelInitializedEvent;
};

// A window class's template, and its instance once it has one.
struct CachedWindow {
    std::shared_ptr<const WindowTemplate> Template;
    Ref<IBaseWindow> Instance;
};

// Keeps the templates, and the one instance of each that serves all its openings.
class IWindowCacheService {
public:
    virtual ~IWindowCacheService() = default;

    virtual void InitializeCachedWindows(IWindowManager* manager) = 0;
    virtual void UpdateWindowCache() = 0;
    // Forgets a layer's instances, which go with their manager.
    virtual void ClearWindowsCache(WindowLayers layer) = 0;

    virtual void AddWindowToCache(IBaseWindow& instance) = 0;
    virtual void RemoveWindowFromCache(IBaseWindow& instance) = 0;
    virtual bool TryGetWindow(TypeId type, CachedWindow& window) = 0;
    virtual bool IsCacheEmpty() const = 0;
    virtual bool IsCacheContains(const Ref<IBaseWindow>& window) const = 0;
};

// Reads its list from a file that only a developer's data folder has: [{"Type": "MailPopup", "LoadOnStart": true}].
class WindowCacheModel : public Object, public IWindowCacheModel {
public:
    static constexpr const char* kListPath =
        "Assets/MorvixCore/WindowsPackageAssets/MorvixCore/WindowsPackage/windows.json";

    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;
    std::vector<TypeId> GetWindowCache() const override;

private:
    Inject<framework::ILogService> _log{this};
    // By name, since a scene may register its windows after the list has been read.
    std::vector<std::string> _classNames;
    bool _isInitialized = false;
};

class WindowCacheService : public Object, public IWindowCacheService {
public:
    void InitializeCachedWindows(IWindowManager* manager) override;
    void UpdateWindowCache() override { _windowsCacheResources = WindowTemplate::LoadAll(); }
    void ClearWindowsCache(WindowLayers layer) override;

    void AddWindowToCache(IBaseWindow& instance) override { _windowsCache.emplace_back(instance); }
    void RemoveWindowFromCache(IBaseWindow& instance) override;
    bool TryGetWindow(TypeId type, CachedWindow& window) override;
    bool IsCacheEmpty() const override { return _windowsCache.empty(); }
    bool IsCacheContains(const Ref<IBaseWindow>& window) const override;

private:
    CachedWindow Find(TypeId type) const;

    Inject<framework::ILogService> _log{this};
    Inject<IWindowCacheModel> _cacheModel{this};
    std::vector<Ref<IBaseWindow>> _windowsCache;
    std::vector<std::shared_ptr<const WindowTemplate>> _windowsCacheResources;
};

}  // namespace orbika::ui
