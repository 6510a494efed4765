/*
 * Creates boosters and boostables by id, links the two while a booster is applied, and counts down
 * the timed ones. Activation puts a booster into the lists of its boostables and into _applied,
 * which the clock, the saves and later boostables all work from; deactivation undoes both.
 * Initialize reads the saved times into memory, and creating a booster of a saved id resumes it,
 * so Initialize has to come before the boosters are created. Shutdown writes the timed boosters
 * that are still applied.
 */
#include "balance/boosters/booster_service.h"

#include <algorithm>

#include "balance/api/save_names.h"
#include "engine/core/world.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "platform/files.h"
#include "platform/host.h"

namespace orbika::balance {
namespace {

constexpr std::string_view kBoosterSaveFolder = platform::kBoostersFolder;

// The key is relative to the save folder, while BoosterFolderPath is the full path. Both must name
// the same folder, since LoadState lists files by path and loads them by key.
std::string BoosterSaveKey(const std::string& id) { return fmt::format("{}/{}", kBoosterSaveFolder, id); }
std::string BoosterFolderPath() {
    return fmt::format("{}/{}", persistence::SavePath::SavePathString(), kBoosterSaveFolder);
}
bool IsTimed(const IBooster& booster) { return booster.BoosterType() == EBoosterType::Active; }

}  // namespace

void BoosterServiceConfig::Fields(Archive& a) { a("TickTime", TickTime); }

void BoosterSaveState::Fields(Archive& a) {
    a("Id", Id);
    a("ActiveTimeLeft", ActiveTimeLeft);
    a("State", State);
}

void BoosterService::Initialize(const BoosterServiceConfig& config) {
    _isRunning = true;
    // Zero or a negative tick keeps the present one. It is set before the clock starts, as each
    // tick takes this amount off.
    if (config.TickTime > 0) _tickTime = config.TickTime;
    _appEvents->OnApplicationQuitEvent.Add(this, &BoosterService::Shutdown);
    _coroutines->StartCoroutine(RunClock());
    LoadState();
}

// Creating

std::shared_ptr<IBoostable> BoosterService::Create(const std::string& id) {
    if (const auto [refusals, isNew] = _createdBoostables.try_emplace(id, 0); !isNew) {
        Warn(fmt::format(":Create: Boostable Object with the same id [{}] already exists.", id));
        return Boostable::Null(++refusals->second, id);
    }
    const auto boostable = _boostablesCollection[id] = std::make_shared<Boostable>(id);
    // A booster that runs already, such as one resumed at start-up, reaches a boostable made after it too.
    for (const auto& booster : _applied) {
        const auto& ids = booster->AffectedBoostableIds();
        if (std::ranges::find(ids, id) != ids.end()) boostable->ApplyModifier(booster);
    }
    return boostable;
}

std::shared_ptr<IBooster> BoosterService::Create(const BoosterConfig& config) {
    const std::string& id = config.Id;
    // Checked before the id is recorded, because the id becomes part of the save's path.
    if (!IsSafeSaveName(id)) {
        Log::Error("BoosterService:Create: booster id '{}' cannot name a save!", id);
        return Booster::Null(0, id);
    }
    if (const auto [refusals, isNew] = _createdBoosters.try_emplace(id, 0); !isNew) {
        Warn(fmt::format(":Create: Booster with the same id [{}] already exists.", id));
        return Booster::Null(++refusals->second, id);
    }

    const auto booster = _boosterSetup[id] = std::make_shared<Booster>(config);
    if (const auto saved = _savedBoosters.find(id); saved != _savedBoosters.end()) {
        Trace(fmt::format(":Create: Restoring {} state.", id));
        float timeLeft = saved->second.ActiveTimeLeft;
        // A boost lasts its duration at most.
        if (booster->Duration() > 0) persistence::CapTimeLeft(timeLeft, booster->Duration(), BoosterSaveKey(id));
        booster->SetActiveTimeLeft(timeLeft);
        // The time is set first, since activation keeps whatever time it finds. The saved State is
        // not consulted: having a save is enough to resume.
        Activate(*booster);
    }
    return booster;
}

// Applying

void BoosterService::Activate(IBooster& requested) {
    Warn(": Activating " + requested.Id());
    // Only the very object that this service made under that id passes, so a refused booster or
    // another with the same id stops here. One that is already applied stops too, or its modifier
    // would be listed twice.
    const auto booster = Linked(requested);
    if (!booster || IsApplied(booster)) return Warn(": Can not Activate " + requested.Id());

    for (const auto& boostable : BoostablesOf(*booster)) boostable->ApplyModifier(booster);
    // Boostables are looked up at each announcement, so one created after the activation is told
    // as well. The pointer is raw because the handler is stored in the booster itself, and a
    // shared one would keep the booster alive.
    const auto announce = [this, changed = booster.get()] {
        for (const auto& boostable : BoostablesOf(*changed)) boostable->OnAppliedModifierChange();
    };
    booster->OnStateChangeHandler.Add(this, announce);
    booster->OnValueChangeHandler.Add(this, announce);
    _applied.push_back(booster);
    // Comes last, because it raises the state event: by then the modifiers are in place and the
    // handlers attached, so listeners on a boostable read the boosted value.
    booster->Activate();
}

void BoosterService::Deactivate(IBooster& requested) {
    Warn(": Deactivating " + requested.Id());
    const auto booster = Linked(requested);
    // A timed booster must be applied to be ended; one of another type goes through even when it
    // is not, and still raises its state event.
    if (!booster || (IsTimed(*booster) && !IsApplied(booster))) return Warn(": Can not Deactivate " + requested.Id());

    for (const auto& boostable : BoostablesOf(*booster)) boostable->CancelModifier(booster);
    std::erase(_applied, booster);
    booster->Deactivate();
    // Removed only after the state event, which is what tells the boostables that the modifier is
    // gone.
    booster->OnStateChangeHandler.RemoveAll(this);
    booster->OnValueChangeHandler.RemoveAll(this);
}

std::vector<std::shared_ptr<IBooster>> BoosterService::GetActiveBoosters() const {
    std::vector<std::shared_ptr<IBooster>> timed;
    for (const auto& booster : _applied) {
        if (IsTimed(*booster)) timed.push_back(booster);
    }
    return timed;
}

// Unlike the overload without a parameter, this includes boosters that are not timed, in the order
// they apply. An unregistered id gives an empty list.
std::vector<std::shared_ptr<IBooster>> BoosterService::GetActiveBoosters(const IBoostable& boostable) const {
    const auto registered = _boostablesCollection.find(boostable.Id());
    return registered == _boostablesCollection.end() ? Boostable::Modifiers() : registered->second->ModifierList();
}

std::shared_ptr<Booster> BoosterService::Linked(const IBooster& booster) const {
    const auto found = _boosterSetup.find(booster.Id());
    return found != _boosterSetup.end() && found->second.get() == &booster ? found->second : nullptr;
}

std::vector<std::shared_ptr<Boostable>> BoosterService::BoostablesOf(const Booster& booster) const {
    std::vector<std::shared_ptr<Boostable>> boostables;
    for (const std::string& id : booster.AffectedBoostableIds()) {
        if (_boostablesCollection.contains(id)) boostables.push_back(_boostablesCollection.at(id));
    }
    return boostables;
}

bool BoosterService::IsApplied(const std::shared_ptr<Booster>& booster) const {
    return std::ranges::find(_applied, booster) != _applied.end();
}

void BoosterService::Trace(const std::string& message) const { _logger->PrintLog("BoosterService" + message); }

void BoosterService::Warn(const std::string& message) const {
    _logger->PrintLog("BoosterService" + message, LogType::Warning);
}

// The clock

Routine BoosterService::RunClock() {
    while (_isRunning) {
        AdvanceClock();
        co_await WaitSeconds(_tickTime);
    }
}

void BoosterService::AdvanceClock() {
    // Walks a copy, as Deactivate erases from _applied. The second check skips a booster that a
    // listener ended earlier in the same pass.
    for (const auto& booster : std::vector(_applied)) {
        if (!IsTimed(*booster) || !IsApplied(booster)) continue;
        // Takes a whole tick however recently the booster was activated. With a tick of 1, a time
        // of 2.5 goes to 1.5, then 0.5, and the third tick ends it; exactly 0 ends it too.
        const float timeLeft = booster->ActiveTimeLeft() - _tickTime;
        if (timeLeft > 0) {
            booster->SetActiveTimeLeft(timeLeft);
        } else {
            Deactivate(*booster);
        }
    }
}

// Saves: each is used up by the start that reads it, and written again only at a quit.

void BoosterService::LoadState() {
    Trace(":LoadState: START");
    platform::Files& files = CurrentHost().Files();
    const std::string folder = BoosterFolderPath();
    if (!files.FolderExists(folder)) return Trace(":LoadState: END. No Save Data Is Available");

    for (const std::string& file : files.ListFiles(folder)) {
        // The file name without its extension is the booster's id, the reverse of how
        // BoosterSaveKey builds it.
        const std::string id = file.substr(0, file.rfind(persistence::kSaveExtension));
        if (const auto state = _saves->Load<BoosterSaveState>(BoosterSaveKey(id))) {
            _savedBoosters[id] = *state;
        } else {
            Trace(":LoadState: Cannot Load " + id);
        }
        // With the next group, as a save is: a folder that refuses writes holds the deletion rather than the start.
        files.DeleteBehind(folder + "/" + file);
    }
    Trace(":LoadState: END");
}

void BoosterService::Shutdown() {
    _isRunning = false;
    Trace(":SaveState: START");
    Trace(":SaveState: @" + BoosterFolderPath());
    // Must run before _applied is cleared below, as the list is drawn from it. Boosters that are
    // not timed are not written.
    for (const auto& booster : GetActiveBoosters()) {
        const BoosterSaveState state{booster->Id(), booster->ActiveTimeLeft(), booster->State()};
        _saves->Save(state, BoosterSaveKey(state.Id));
    }
    Trace(":SaveState: END");
    // Cleared without deactivating, so no state event is raised and no time is rewound. A second
    // call finds nothing to save.
    _applied.clear();
    _boostablesCollection.clear();
}

}  // namespace orbika::balance
