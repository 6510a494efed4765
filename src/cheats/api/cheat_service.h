#pragma once

#include <string_view>

#include "cheats/api/cheat_references.h"
#include "engine/core/event.h"
#include "framework/services/null_object.h"

namespace orbika {
class Injector;
}

namespace orbika::cheats {

// The registry of cheat classes. An empty context key stands for the core cheats.
class ICheatService {
public:
    virtual ~ICheatService() = default;

    // Whether the console is open when the game starts
    virtual bool ShowOnStart() const = 0;
    virtual void SetShowOnStart(bool show) = 0;

    // Both give the classes that this call added or removed.
    virtual CheatRegister RegisterCheats(std::string_view contextKey = {}) = 0;
    virtual CheatRegister UnregisterCheats(std::string_view contextKey = {}) = 0;

    // Every class that was ever registered, with its entries in the order of their declaration.
    const auto& CheatsRegister() const { return _cheatsRegister; }
    // The classes that are registered now.
    const CheatRegister& CheatGroupsRegister() const { return _cheatGroupsRegister; }
    // Always empty: the console takes its quick-access groups with SelectQuickCheatGroups.
    const std::vector<CheatGroupReference>& QuickAccessRegister() const { return _quickAccessRegister; }

    Event<> OnShowOnStartChanged;

protected:
    OrderedMap<CheatClassPtr, std::vector<const CheatMethodReference*>> _cheatsRegister;
    CheatRegister _cheatGroupsRegister;

private:
    std::vector<CheatGroupReference> _quickAccessRegister;
};

// The registry that the console runs on: it makes the catalog's classes and resolves their declarations.
class CheatService : public Object, public ICheatService {
public:
    static constexpr std::string_view kShowOnStartKey = "@cheats_show_on_start";

    bool ShowOnStart() const override;
    void SetShowOnStart(bool show) override;

    CheatRegister RegisterCheats(std::string_view contextKey = {}) override;
    CheatRegister UnregisterCheats(std::string_view contextKey = {}) override;

protected:
    // Sees every new cheat object before its declarations are read.
    virtual void ClassInstanceHandler(CheatSet& /*instance*/) {}
};

// A registry whose cheat objects are injected from a context.
class ExtendedCheatService : public CheatService {
public:
    ICheatService& SetInjectionBinder(Injector& binder);
    // The context that new cheat objects are injected from: the newest one that set itself, or null once it is gone.
    Injector* InjectionBinder() const { return _injectionBinder.Get(); }

protected:
    void ClassInstanceHandler(CheatSet& instance) override;

private:
    Ref<Injector> _injectionBinder;
};

// The console's screen, as the registry's callers see it.
class IMainCheatView {
public:
    virtual ~IMainCheatView() = default;
    virtual void DisplayCheats(const CheatRegister& cheats) = 0;
    virtual void HideCheats(const CheatRegister& cheats) = 0;
};

class ICheatPanelView {
public:
    virtual ~ICheatPanelView() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Opens and closes the console from code that is not injected. Use `Global<Cheats>()`.
struct Cheats {
    void OpenPanel() const;
    void ClosePanel() const;

    Ref<ICheatPanelView> CheatPanel;
};

class NullCheatService : public framework::NullObject, public ICheatService {
public:
    bool ShowOnStart() const override { return _showOnStart; }
    void SetShowOnStart(bool show) override { _showOnStart = show; }

    CheatRegister RegisterCheats(std::string_view = {}) override { return Neutral<CheatRegister>(); }
    CheatRegister UnregisterCheats(std::string_view = {}) override { return Neutral<CheatRegister>(); }

private:
    bool _showOnStart = false;
};

class NullCheatView : public framework::NullObject, public IMainCheatView {
public:
    void DisplayCheats(const CheatRegister&) override { PrintDebugWarning(); }
    void HideCheats(const CheatRegister&) override { PrintDebugWarning(); }
};

}  // namespace orbika::cheats
