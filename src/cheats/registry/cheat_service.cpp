/*
 * Registers the cheat classes of a context and keeps them until they are unregistered. Each
 * matching catalogue entry is created, injected and passed through CheatClassBuilder, and its
 * groups are both stored and returned to the caller for display. The panel functions at the end
 * only forward to a panel that may not be set.
 */
#include "cheats/api/cheat_service.h"

#include "cheats/api/cheat_set.h"
#include "cheats/registry/cheat_class_builder.h"
#include "engine/injection/injector.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace orbika::cheats {
namespace {

std::string_view KeyText(std::string_view contextKey) { return contextKey.empty() ? "null" : contextKey; }

}  // namespace

// A missing preference counts as 1, so the console shows on start by default.
bool CheatService::ShowOnStart() const { return CurrentHost().Preferences().GetInt(kShowOnStartKey, 1) == 1; }

void CheatService::SetShowOnStart(bool show) {
    CurrentHost().Preferences().SetInt(kShowOnStartKey, show ? 1 : 0);
    // Fired after the write, so that listeners read the new setting.
    OnShowOnStartChanged.Invoke();
}

CheatRegister CheatService::RegisterCheats(std::string_view contextKey) {
    CheatRegister added;
    for (const CheatCatalog::Entry& candidate : Global<CheatCatalog>().Entries) {
        CheatClass declaration = candidate.Class();
        // The context is compared before anything is created, so classes of other contexts are not
        // instantiated.
        if (declaration.Context != contextKey) continue;

        const std::shared_ptr<CheatSet> instance = candidate.Create();
        // Has to come before the builder, whose enumerators may already use injected services.
        ClassInstanceHandler(*instance);
        const CheatClassBuilder built(std::move(declaration), instance);
        _cheatsRegister.Set(built.Class(), built.Methods());
        _cheatGroupsRegister.Set(built.Class(), built.Groups());
        added.Set(built.Class(), built.Groups());
    }
    Log::Info("{0} cheat classes found, registered {0} by context key: {1}", added.size(), KeyText(contextKey));
    return added;
}

CheatRegister CheatService::UnregisterCheats(std::string_view contextKey) {
    // Starts from a copy and drops the other contexts, leaving what has to go. With two classes of
    // this context and one of another, two are returned and one stays.
    CheatRegister removed = _cheatGroupsRegister;
    removed.EraseIf([&](const auto& entry) { return entry.first->Context != contextKey; });
    _cheatGroupsRegister.EraseIf([&](const auto& entry) { return removed.contains(entry.first); });
    Log::Info("Unregistered {} cheats by context key: {}", removed.size(), KeyText(contextKey));
    return removed;
}

ICheatService& ExtendedCheatService::SetInjectionBinder(Injector& binder) {
    _injectionBinder = binder;
    return *this;
}

// Needs the binder, so SetInjectionBinder has to be called before cheats are registered.
void ExtendedCheatService::ClassInstanceHandler(CheatSet& instance) { _injectionBinder->InjectInto(instance); }

void Cheats::OpenPanel() const {
    if (!CheatPanel) return Log::Error("Cheats.OpenPanel: panel ws not set!");
    CheatPanel->Show();
}

void Cheats::ClosePanel() const {
    if (!CheatPanel) return Log::Error("Cheats.ClosePanel: panel is not set!");
    CheatPanel->Hide();
}

}  // namespace orbika::cheats
