#include "crew/commands/boot_commands.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_agent.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/productivity.h"
#include "crew/day/crew_cycle_manager.h"
#include "crew/hiring/catalogue_provider.h"
#include "crew/hiring/purchase_catalogue_service.h"
#include "crew/needs/crew_parameters_manager.h"
#include "crew/roster/crew_save_service.h"
#include "crew/roster/spawner_service.h"
#include "engine/resources/resources.h"
#include "framework/boot/boot_signals.h"
#include "framework/providers/app_events_provider.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"
#include "station/api/module_register.h"
#include "station/api/shared_module_data.h"
#include "station/api/station_config_provider.h"

namespace orbika::crew {
namespace {

class LoadCrewMemberConfigsCmd : public Command {
    void Execute() override {
        _station->CrewConfigs = _remoteConfig
                                    ->GetCachedOrBuiltIn<CrewMemberConfigurations>("CrewMemberConfiguration",
                                                                                   "Config/CrewMemberConfiguration")
                                    .Crew;
        // Going on would leave every saved member out, and then save that.
        if (_station->CrewConfigs.empty()) throw std::runtime_error("There are no crew member templates");
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<CrewStation> _station{this};
};

class LoadCrewProgressionConfigsCmd : public Command {
    static constexpr const char* kKey = "CrewProgressionConfig";
    static constexpr const char* kResource = "Config/CrewProgressionConfig";

    void Execute() override {
        _progression->Init(_remoteConfig->GetCachedOrBuiltIn<CrewProgressionConfigurations>(kKey, kResource),
                           persistence::ReadBuiltInConfig<CrewProgressionConfigurations>(kResource));
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<ICrewProgressionManager> _progression{this};
};

class InitCrewServiceCmd : public Command {
    void Execute() override {
        _crewService->Initialize();
        _cycle->Initialize(LoadCycleConfig("CrewCycleConfig"), LoadCycleConfig("FullCrewCycleConfig"));
        _appEvents->OnApplicationQuitEvent.Add(_saves.Get(), &CrewSaveService::Save);
        _parameters->Initialize();
        _catalogue->Initialize(_catalogueProvider.Shared());
    }

    CrewCycleConfig LoadCycleConfig(const std::string& key) {
        return _remoteConfig->GetCachedOrBuiltIn<CrewCycleConfig>(key, "DefaultConfig/" + key);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<CrewService> _crewService{this};
    Inject<CrewCycleManager> _cycle{this};
    Inject<CrewSaveService> _saves{this};
    Inject<CrewParametersManager> _parameters{this};
    Inject<IPurchaseCatalogueService> _catalogue{this};
    Inject<ICatalogueProvider> _catalogueProvider{this};
};

class InitSpawnerCmd : public Command {
    void Execute() override {
        _spawner->AgentTemplate = Resources::LoadTemplate(kCrewMemberTemplate);
        _spawner->Parent = *_root;
    }

    Inject<SpawnerService> _spawner{this};
    Inject<SceneObject> _root{this, kContextRoot};
};

// Reads the crew. Once the station has been restored, it sets aside whoever was saved in a place that is not there,
// and gives back to each module that stands again the members who wait for it.
class LoadSavesCmd : public Command {
    void Execute() override {
        _saves->Load();
        for (const CrewModulePtr& module : _station->Modules) _saved.insert(module.get());
        _bootedSignal->AddOnce(this, [this] {
            SetAsideUnknownModules();
            NameClosedBeds();
            SetAsideCrewWithoutBeds();
            ReturnWaitingCrew();
            _saved.clear();
            _waitingSinceThisStart.clear();
            _closedBedsNamed.clear();
            _crewService->ReturnToBedsAsTheyOpen();
        });
    }

    // The crew of a module that the start left out are free to work elsewhere, and wait for it; those of one that is
    // built anew at its index are free, and so are those of one whose kind or index the save could not read, but where
    // the saves tell which module it was, to which they go back.
    void SetAsideUnknownModules() {
        std::vector<CrewModulePtr> lost;
        const std::map<const CrewModule*, Told> told = TellSpoiltModules(lost);
        TellLostRecords(lost);
        CrewList setAside;
        for (const CrewModulePtr& module : _station->Modules) {
            if (module->Model()) continue;
            const auto found = told.find(module.get());
            const CrewModule* post = found == told.end() ? nullptr : found->second.Module.get();
            const bool own = IsTheOneRecordLeft(*module, told);
            const bool waits =
                (!IsSpoilt(*module) || own) && !_station->BuiltAnew.contains({module->Id, module->Index});
            const std::map<CrewMemberPtr, CrewPost> back =
                post ? std::map<CrewMemberPtr, CrewPost>{} : WrittenInAModuleThatStands(*module);
            TellSetAside(*module, found == told.end() ? nullptr : &found->second, own, waits, back);
            for (const CrewMemberPtr& member : module->Everyone()) {
                if (post) {
                    member->ReturnsTo = CrewPost{post->Id, post->Index, module->IsSpecial(member)};
                } else if (const auto there = back.find(member); there != back.end()) {
                    member->ReturnsTo = there->second;
                } else if (waits) {
                    member->ReturnsTo = CrewPost{module->Id, module->Index, module->IsSpecial(member)};
                }
                member->SetState(CrewMemberState::Dismissed);
                _station->UnassignedCrew.push_back(member);
                _crewService->SaveCrewSubscribe(member);
                setAside.push_back(member);
            }
        }
        // Written at once: a module built anew there may end its construction while the game is closed, and would
        // then find the saved crew as its own.
        if (std::erase_if(_station->Modules, [](const CrewModulePtr& module) { return !module->Model(); }) > 0)
            _saves->Save();

        // Their dormitory took their beds as its own when it was announced.
        const CrewList assigned = _station->GetAllAssignedCrew();
        for (const CrewMemberPtr& member : setAside) {
            const auto berth = _beds->GetSleepLocation(member->DormIndex, member->BedIndex);
            const bool sleepsThere = std::ranges::any_of(assigned, [&](const CrewMemberPtr& other) {
                return other->DormIndex == member->DormIndex && other->BedIndex == member->BedIndex;
            });
            if (berth && !sleepsThere) berth->IsOccupied = false;
        }
    }

    // A saved crew module whose kind or index cannot be read: one that names no kind of module, or no index, or an
    // index at which no module of its kind stands or was built by what the saves hold, or a module that another record
    // names too, as a stray byte may leave it.
    bool IsSpoilt(const CrewModule& module) const {
        return module.Index < 0 || CrewModuleExtender::GetTypeById(module.Id) == station::EModuleType::None ||
               NamesNone(module) || module.NamedTwice;
    }
    bool NamesNone(const CrewModule& module) const {
        const station::EModuleType type = CrewModuleExtender::GetTypeById(module.Id);
        return !module.Model() && module.Index >= 0 && type != station::EModuleType::None &&
               !_station->BuiltAnew.contains({module.Id, module.Index}) &&
               !_stationConfig->MayHoldABuiltModuleAt(type, module.Index);
    }
    // Its index where that tells it, else none.
    int KnownIndex(const CrewModule& module) const { return NamesNone(module) ? -1 : module.Index; }

    // What of a spoilt saved module cannot be read, as a warning tells it.
    std::string Unread(const CrewModule& module) const {
        if (module.NamedTwice && module.Index >= 0) {
            return fmt::format("{}-{} names a module that another saved crew module names too", module.Id,
                               module.Index);
        }
        if (NamesNone(module)) {
            return fmt::format("{}-{} names no module that stands or that the saves hold", module.Id, module.Index);
        }
        return fmt::format("\"{}\"-{} cannot be read", module.Id,
                           module.Index < 0 ? std::string("?") : std::to_string(module.Index));
    }

    // The module that each spoilt saved one was, where the saves tell it. The writer writes every module that stands
    // built at once, so one that stands with no saved crew, was not begun in this run and that no member waits for had
    // a saved crew module of its own: where one spoilt saved module alone fits it, by its kind and index where those
    // can be read and by the places that its crew and pilots take, it is that one. Where that leaves more than one
    // that fit, the place of the spoilt one in a save written in the writer's order tells it too: it was written
    // between the sound modules around it, and spoilt ones written one after another there are those modules in their
    // order. A spoilt saved module that such modules fit even so, or that no such module fits, is told by nothing.
    //
    // One whose kind can be read and that more than one such module of that kind fits even so goes to the first of
    // them in the writer's order, of those around its place where the save tells that: its crew keep the kind of post
    // that their record names, where they were unassigned.
    struct Told {
        CrewModulePtr Module;
        // Told by its place in the file, where more than one module fits what can be read.
        bool ByPlace = false;
        // The modules that fit it alike, where nothing tells which it was.
        std::string Alike;
    };
    std::vector<CrewModulePtr> UnsavedModules() const {
        std::vector<CrewModulePtr> unsaved;
        for (const CrewModulePtr& module : _station->Modules) {
            if (module->Model() && !_saved.contains(module.get()) &&
                !_station->BuiltAnew.contains({module->Id, module->Index}) && !IsWaitedFor(*module)) {
                unsaved.push_back(module);
            }
        }
        return unsaved;
    }
    // `lost` is given the modules standing with no saved crew that no spoilt saved module may be.
    std::map<const CrewModule*, Told> TellSpoiltModules(std::vector<CrewModulePtr>& lost) const {
        std::vector<const CrewModule*> spoilt;
        std::vector<CrewModulePtr> unsaved = UnsavedModules();
        for (const CrewModulePtr& module : _station->Modules) {
            // A record named twice that holds nobody tells nothing, and takes no module from the one that holds its
            // crew.
            if (!module->Model() && IsSpoilt(*module) && !(module->NamedTwice && module->Everyone().empty()))
                spoilt.push_back(module.get());
        }
        std::ranges::sort(spoilt, {}, &CrewModule::SavedPlace);
        const auto fits = [this](const CrewModule& saved, const CrewModule& standing) {
            const bool kind =
                CrewModuleExtender::GetTypeById(saved.Id) == station::EModuleType::None || saved.Id == standing.Id;
            const bool index = KnownIndex(saved) < 0 || saved.Index == standing.Index;
            // Of a module named twice, the stray byte took the kind or the index, and left the other as written.
            const bool name =
                saved.NamedTwice ? saved.Id == standing.Id || saved.Index == standing.Index : kind && index;
            const bool places =
                saved.CurrentCrewCount() <= standing.AbsolutMaxCrewSize() &&
                (saved.AllSpecialCrew.empty() || standing.ModuleType() == station::EModuleType::MiningModule);
            return name && places;
        };
        const auto written = WrittenAround();
        const auto inItsPlace = [&written](const CrewModule& saved, const CrewModule& standing) {
            const auto around = written.find(&saved);
            const auto order = CrewSaveService::WrittenOrder(standing.Id, standing.Index);
            return around != written.end() && around->second.first < order && order < around->second.second;
        };
        std::map<const CrewModule*, Told> told;
        // By what can be read while that tells one, else by the place too, until neither does.
        const auto round = [&](bool byPlace) {
            bool more = false;
            std::map<const CrewModule*, std::vector<CrewModulePtr>> claims;
            for (const CrewModulePtr& standing : unsaved) {
                std::vector<const CrewModule*> fitting;
                for (const CrewModule* saved : spoilt) {
                    if (!told.contains(saved) && fits(*saved, *standing) && (!byPlace || inItsPlace(*saved, *standing)))
                        fitting.push_back(saved);
                }
                if (fitting.size() == 1) claims[fitting[0]].push_back(standing);
            }
            for (const auto& [saved, standing] : claims) {
                if (standing.size() != 1) continue;
                told.emplace(saved, Told{standing[0], byPlace});
                std::erase(unsaved, standing[0]);
                more = true;
            }
            return more;
        };
        // Spoilt ones written one after another between the same two sound ones are, in the order in which they were
        // written, the modules standing with no saved crew between those two that fit any of them, where those are as
        // many and each fits the one at its place: the writer wrote them so.
        const auto inTheirOrder = [&] {
            std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, std::vector<const CrewModule*>> runs;
            for (const CrewModule* saved : spoilt) {
                const auto around = written.find(saved);
                if (!told.contains(saved) && around != written.end()) runs[around->second].push_back(saved);
            }
            bool more = false;
            for (auto& [bounds, run] : runs) {
                std::ranges::sort(run, {}, &CrewModule::SavedPlace);
                std::vector<CrewModulePtr> between;
                for (const CrewModulePtr& standing : unsaved) {
                    const auto order = CrewSaveService::WrittenOrder(standing->Id, standing->Index);
                    if (bounds.first < order && order < bounds.second &&
                        std::ranges::any_of(run, [&](const CrewModule* saved) { return fits(*saved, *standing); })) {
                        between.push_back(standing);
                    }
                }
                std::ranges::sort(between, {}, [](const CrewModulePtr& standing) {
                    return CrewSaveService::WrittenOrder(standing->Id, standing->Index);
                });
                if (between.size() != run.size()) continue;
                bool each = true;
                for (size_t i = 0; i < run.size(); ++i) each = each && fits(*run[i], *between[i]);
                if (!each) continue;
                for (size_t i = 0; i < run.size(); ++i) {
                    told.emplace(run[i], Told{between[i], true});
                    std::erase(unsaved, between[i]);
                }
                more = true;
            }
            return more;
        };
        for (bool byPlace = false;;) {
            if (round(byPlace)) {
                byPlace = false;
            } else if (!byPlace) {
                byPlace = true;
            } else if (inTheirOrder()) {
                byPlace = false;
            } else {
                break;
            }
        }
        for (const CrewModule* saved : spoilt) {
            if (told.contains(saved) || CrewModuleExtender::GetTypeById(saved->Id) == station::EModuleType::None)
                continue;
            std::vector<CrewModulePtr> alike;
            for (const bool byPlace : {true, false}) {
                for (const CrewModulePtr& standing : unsaved) {
                    if (fits(*saved, *standing) && (!byPlace || inItsPlace(*saved, *standing)))
                        alike.push_back(standing);
                }
                if (!alike.empty()) break;
            }
            if (alike.empty()) continue;
            std::ranges::sort(alike, {}, [](const CrewModulePtr& standing) {
                return CrewSaveService::WrittenOrder(standing->Id, standing->Index);
            });
            std::vector<std::string> names;
            for (const CrewModulePtr& standing : alike)
                names.push_back(fmt::format("{}-{}", standing->Id, standing->Index));
            told.emplace(saved, Told{alike.front(), false, CrewSaveService::Listed(names)});
            std::erase(unsaved, alike.front());
        }
        for (const CrewModulePtr& standing : unsaved) {
            if (std::ranges::none_of(
                    spoilt, [&](const CrewModule* saved) { return !told.contains(saved) && fits(*saved, *standing); }))
                lost.push_back(standing);
        }
        return told;
    }

    // Tells what comes of the crew of a saved module that is not on the station, where it holds anyone: `told` is the
    // module that the saves tell it to be, `own` whether it is the one record left of a module that others name too,
    // and `back` the members whom the file writes in a module that stands too, which they go back to.
    void TellSetAside(const CrewModule& module, const Told* told, bool own, bool waits,
                      const std::map<CrewMemberPtr, CrewPost>& back) const {
        const CrewModule* post = told ? told->Module.get() : nullptr;
        const std::string what = IsSpoilt(module) && !own
                                     ? Unread(module)
                                     : fmt::format("{}-{} is not on the station", module.Id, module.Index);
        // A record that holds nobody, as one spoilt whole leaves it, gives nobody back: where the modules read hold
        // fewer than the writer counted in them, its crew were lost with what it held.
        const std::string nobody =
            fmt::format("it holds nobody{}",
                        _saves->ReadEveryoneInModules() ? "" : ", and whoever worked there is lost with what it held");
        if (post && !told->Alike.empty()) {
            Log::Warning(
                "{}: the saved crew module {}, and nothing tells which of {}, which stand with no saved crew and "
                "fit it, it was; {}",
                CrewSaveService::FileName(), Unread(module), told->Alike,
                module.Everyone().empty()
                    ? nobody
                    : fmt::format("its crew go to {}-{}, the first of them", post->Id, post->Index));
        } else if (post) {
            Log::Warning(
                "{}: the saved crew module {}, and {}-{} is the one module standing with no saved crew whose {} "
                "and places fit it{}; {}",
                CrewSaveService::FileName(), Unread(module), post->Id, post->Index,
                module.NamedTwice ? "kind or index" : "kind, index",
                told->ByPlace ? ", written between the modules around its place in the file" : "",
                module.Everyone().empty() ? nobody : "its crew go back to it");
        }
        if (post) return;
        std::map<std::pair<std::string, int>, std::vector<std::string>> there;
        for (const CrewMemberPtr& member : module.Everyone()) {
            if (const auto found = back.find(member); found != back.end())
                there[{found->second.Id, found->second.Index}].push_back(fmt::format("\"{}\"", member->Id));
        }
        for (const auto& [standing, ids] : there) {
            Log::Warning(
                "{}: the saved crew module {}, and the file writes {} in {}-{} too, which stands; they go back "
                "to it",
                CrewSaveService::FileName(), what, CrewSaveService::Listed(ids), standing.first, standing.second);
        }
        if (std::ranges::all_of(module.Everyone(), [&](const CrewMemberPtr& member) { return back.contains(member); }))
            return;
        if (IsSpoilt(module) && !own) {
            Log::Warning(
                "{}: the saved crew module {} and no module standing with no saved crew is told to be it; its "
                "crew are unassigned",
                CrewSaveService::FileName(), what);
        } else {
            Log::Warning("{}: the saved crew module {}; its crew are unassigned{}", CrewSaveService::FileName(), what,
                         waits ? " until it stands again" : "");
        }
    }

    // The writer writes each member once: one whose copy in a module that stands was left out as a double, and whose
    // module nothing else tells, worked in the one that stands, where the save shows it.
    std::map<CrewMemberPtr, CrewPost> WrittenInAModuleThatStands(const CrewModule& module) const {
        std::map<CrewMemberPtr, CrewPost> back;
        for (const CrewMemberPtr& member : module.Everyone()) {
            for (const CrewPost& post : _saves->WrittenToo(member->Id)) {
                const CrewModulePtr standing = _station->FindModule(post.Id, post.Index);
                if (!standing || !standing->Model()) continue;
                back.emplace(member, post);
                break;
            }
        }
        return back;
    }

    // Of the saved modules that name one module, those told as others are spoilt, and so is every one that holds
    // nobody, as a copy whose members were written before: the one left that holds anyone is that module's own.
    bool IsTheOneRecordLeft(const CrewModule& module, const std::map<const CrewModule*, Told>& told) const {
        if (!module.NamedTwice || told.contains(&module) || module.Index < 0 ||
            CrewModuleExtender::GetTypeById(module.Id) == station::EModuleType::None || NamesNone(module))
            return false;
        return std::ranges::all_of(_station->Modules, [&](const CrewModulePtr& other) {
            return other.get() == &module || other->Id != module.Id || other->Index != module.Index ||
                   told.contains(other.get()) || other->Everyone().empty();
        });
    }

    // A module that stands, was not begun in this run and that the crew's save read holds no record of had one, which
    // the writer wrote with it; where no spoilt saved module may be it, whoever worked there is lost with that record.
    // Where the modules read hold everyone that the writer counted in them, nobody worked there: a module left out with
    // nobody at work is written with no record while it waits.
    void TellLostRecords(const std::vector<CrewModulePtr>& lost) const {
        if (!_saves->WasRead() || _saves->ReadEveryoneInModules()) return;
        for (const CrewModulePtr& standing : lost) {
            if (standing->AbsolutMaxCrewSize() <= 0) continue;
            Log::Warning(
                "{}: the file holds no crew module {}-{}, which stands; whoever worked there is lost with its record",
                CrewSaveService::FileName(), standing->Id, standing->Index);
        }
    }

    // For each spoilt saved module, the writer's order of the sound ones written before and after it, where the save
    // holds its sound modules in that order: one of an earlier release, which wrote them in the order in which they
    // were first built, tells nothing so.
    std::map<const CrewModule*, std::pair<std::pair<int, int>, std::pair<int, int>>> WrittenAround() const {
        std::vector<const CrewModule*> read;
        for (const CrewModulePtr& module : _station->Modules) {
            if (_saved.contains(module.get())) read.push_back(module.get());
        }
        std::ranges::sort(read, {}, &CrewModule::SavedPlace);
        std::map<const CrewModule*, std::pair<std::pair<int, int>, std::pair<int, int>>> around;
        std::optional<std::pair<int, int>> last;
        constexpr std::pair kFirst{std::numeric_limits<int>::min(), 0};
        constexpr std::pair kLast{std::numeric_limits<int>::max(), 0};
        std::vector<const CrewModule*> since;
        for (const CrewModule* module : read) {
            if (module->SavedPlace < 0) return {};
            if (IsSpoilt(*module)) {
                since.push_back(module);
                continue;
            }
            const auto order = CrewSaveService::WrittenOrder(module->Id, module->Index);
            if (last && !(*last < order)) return {};
            for (const CrewModule* spoiltOne : since) around[spoiltOne] = {last.value_or(kFirst), order};
            since.clear();
            last = order;
        }
        for (const CrewModule* spoiltOne : since) around[spoiltOne] = {last.value_or(kFirst), kLast};
        return around;
    }

    bool IsWaitedFor(const CrewModule& module) const {
        return std::ranges::any_of(_station->UnassignedCrew, [&](const CrewMemberPtr& member) {
            return member->ReturnsTo && member->ReturnsTo->Id == module.Id && member->ReturnsTo->Index == module.Index;
        });
    }

    // In the order in which they wait, which is their module's: its crew, then its pilots, each in a place while one is
    // left; the beds are handed out knowing them all, so that none takes another's that is free. A dormitory waited for
    // that no save holds as built is a spoilt value, as a bed's is: the member goes back to its post all the same. One
    // that finds no bed free while its own is closed waits on for it.
    void ReturnWaitingCrew() {
        struct Return {
            CrewMemberPtr Member;
            CrewModulePtr Module;
            int Dormitory;
            bool Special, Spoilt, HasAPlace;
        };
        std::vector<Return> returning;
        std::map<std::pair<const CrewModule*, bool>, int> placesLeft;
        CrewList placed;
        for (const CrewMemberPtr& member : _station->UnassignedCrew) {
            if (!member->ReturnsTo || _waitingSinceThisStart.contains(member.get())) continue;
            const CrewModulePtr module = _station->FindModule(member->ReturnsTo->Id, member->ReturnsTo->Index);
            const int dormitory = member->ReturnsTo->Dormitory;
            const bool stands = dormitory < 0 || _station->FindModule(DormitoryId(), dormitory);
            const bool spoilt = !stands && !IsALeftOutDormitory(dormitory);
            if (!module || (!stands && !spoilt)) continue;

            const bool special = member->ReturnsTo->Special;
            const int places = special ? module->MaxSpecialCrewCount() - module->CurrentSpecialCrewCount()
                                       : module->MaxCrewCount() - module->CurrentCrewCount();
            const bool hasAPlace = placesLeft.try_emplace({module.get(), special}, places).first->second-- > 0;
            returning.push_back({member, module, dormitory, special, spoilt, hasAPlace});
            if (hasAPlace) placed.push_back(member);
        }

        const auto beds = _crewService->BedsForReturning(placed);
        auto bed = beds.begin();
        for (const auto& [member, module, dormitory, special, spoilt, hasAPlace] : returning) {
            bool waitsForItsBed = false;
            if (!hasAPlace) {
                Log::Warning("{}: crew member \"{}\" stays unassigned: the {} of {}-{}, which stands again, are taken",
                             CrewSaveService::FileName(), member->Id, special ? "pilots' places" : "places", module->Id,
                             module->Index);
            } else if (const auto berth = *bed++; _crewService->CanAssign() && berth) {
                _crewService->Assign(member, module, special, false, berth);
            } else if (const auto waited = HasNoOpenBed(*member) ? ClosedBedFor(*member) : std::nullopt) {
                const std::string saved = BedName(*member);
                if (TakeClosedBed(*member, *waited)) {
                    Log::Warning(
                        "{}: the saved bed {} of crew member \"{}\" is none that may open, or one that another's "
                        "save names, and no bed is free; the member stays unassigned until bed {}, which no member's "
                        "save names, stands, and then goes back to its place in {}-{}",
                        CrewSaveService::FileName(), saved, member->Id, BedName(*member), module->Id, module->Index);
                    _saves->SaveAtEndOfFrame();
                } else {
                    Log::Warning(
                        "{}: crew member \"{}\" stays unassigned until its bed {} stands again: no bed is free; "
                        "it goes back then to its place in {}-{}",
                        CrewSaveService::FileName(), member->Id, saved, module->Id, module->Index);
                }
                waitsForItsBed = true;
            } else {
                Log::Warning("{}: crew member \"{}\" stays unassigned: {}-{} stands again, but no bed is free",
                             CrewSaveService::FileName(), member->Id, module->Id, module->Index);
            }
            // One that waits for its bed waits for a dormitory no more: its own stands.
            if (waitsForItsBed) {
                if (std::exchange(member->ReturnsTo->Dormitory, kNoCrewModuleIndex) >= 0) _saves->SaveAtEndOfFrame();
            } else {
                member->ReturnsTo.reset();
            }
            if (!spoilt) continue;
            const bool back = member->CurrentState == CrewMemberState::Assigned;
            Log::Warning(
                "{}: the ReturnsTo.Dormitory {} of crew member \"{}\" is none that stands or may stand again; {}",
                CrewSaveService::FileName(), dormitory, member->Id,
                back ? fmt::format("the member is back in its place in {}-{} and sleeps in bed {}", module->Id,
                                   module->Index, BedName(*member))
                : waitsForItsBed ? std::string("the member waits for its bed with its place")
                                 : std::string("the member waits for it no more"));
            _saves->SaveAtEndOfFrame();
        }
    }

    // Those whose bed is in a dormitory that the start left out wait for it in their places, as the crew of a module
    // left out do. A saved bed that is none that stands, or another's, as a spoilt value leaves it, costs that value
    // alone: the member keeps its post and sleeps in a free bed, as one placed without a bed does, and is unassigned
    // only where every bed is taken, to wait with its post for a bed that is closed but may open.
    void SetAsideCrewWithoutBeds() {
        std::set<std::shared_ptr<SleepLocationData>> taken;
        std::vector<std::pair<CrewModulePtr, CrewMemberPtr>> homeless;
        bool changed = false;
        for (const CrewModulePtr& module : _station->Modules) {
            for (const CrewMemberPtr& member : module->Everyone()) {
                const auto berth = _beds->GetSleepLocation(member->DormIndex, member->BedIndex);
                if (berth && taken.insert(berth).second) continue;
                if (berth || !IsALeftOutDormitory(member->DormIndex)) {
                    homeless.emplace_back(module, member);
                    continue;
                }
                Log::Warning(
                    "{}: the saved bed {} of crew member \"{}\" is in a dormitory that is not on the station; the "
                    "member is unassigned until it stands again",
                    CrewSaveService::FileName(), BedName(*member), member->Id);
                const CrewPost post{module->Id, module->Index, module->IsSpecial(member), member->DormIndex};
                _crewService->Dismiss(module, member);
                member->ReturnsTo = post;
                changed = true;
            }
        }
        // Once every sound bed is held, so that none goes to a member whose own value was spoilt.
        for (const auto& [module, member] : homeless) GiveAFreeBed(module, member);
        // Written at once, as a module's crew set aside are.
        if (changed || !homeless.empty()) _saves->Save();
    }

    // A dormitory index that stands for no dormitory of the station but one whose saves hold a module that was built,
    // which a later start may stand again; any other that stands for none is a spoilt value.
    bool IsALeftOutDormitory(int index) const {
        return index >= 0 && !_station->FindModule(DormitoryId(), index) &&
               !_station->BuiltAnew.contains({DormitoryId(), index}) &&
               _stationConfig->MayHoldABuiltModuleAt(station::EModuleType::DormitoryModule, index);
    }

    // A free bed of the member's saved dormitory, else one of its saved number, else the first free one, in the order
    // in which the beds were opened, of those that no member waiting to go back to its post left where there is one;
    // with none free, the member is unassigned, and waits with its post for its bed where that may open.
    void GiveAFreeBed(const CrewModulePtr& module, const CrewMemberPtr& member) {
        const auto saved = _beds->GetSleepLocation(member->DormIndex, member->BedIndex);
        const std::function<bool(const SleepLocationData&)> choices[] = {
            [&](const SleepLocationData& free) { return free.DormIndex == member->DormIndex; },
            [&](const SleepLocationData& free) { return free.Index == member->BedIndex; },
            [](const SleepLocationData&) { return true; },
        };
        const auto firstFree = [&]() -> std::shared_ptr<SleepLocationData> {
            for (const bool evenAWaitingOne : {false, true}) {
                for (const auto& suits : choices) {
                    if (auto berth = _beds->GetAvailableSleepLocation([&](const SleepLocationData& free) {
                            return suits(free) && (evenAWaitingOne || !_crewService->IsAWaitingBed(free));
                        })) {
                        return berth;
                    }
                }
            }
            return nullptr;
        };
        const auto berth = firstFree();
        const std::string was =
            fmt::format("{}: the saved bed {} of crew member \"{}\" is {}", CrewSaveService::FileName(),
                        BedName(*member), member->Id, saved ? "another's" : "none that stands");
        if (!berth) {
            // A bed that is closed, of a bunk not bought or of a dormitory whose construction goes on, is waited for
            // with the post, as a dormitory left out is: the member's own, else, where its value is spoilt or
            // another's, one that no member's save names.
            const auto waited = ClosedBedFor(*member);
            const bool waits = waited.has_value();
            const bool another = waits && TakeClosedBed(*member, *waited);
            Log::Warning("{}, and no bed is free; the member is unassigned{}", was,
                         !waits ? std::string()
                         : another
                             ? fmt::format(" until bed {}, which no member's save names, stands, and then goes "
                                           "back to its place in {}-{}",
                                           BedName(*member), module->Id, module->Index)
                             : fmt::format(" until that bed stands again, and then goes back to its place in {}-{}",
                                           module->Id, module->Index));
            const CrewPost post{module->Id, module->Index, module->IsSpecial(member)};
            _crewService->Dismiss(module, member);
            // The dismissal has freed a bed that is somebody else's.
            if (saved) saved->IsOccupied = true;
            if (waits) {
                member->ReturnsTo = post;
                _waitingSinceThisStart.insert(member.get());
            }
            return;
        }
        berth->IsOccupied = true;
        member->DormIndex = berth->DormIndex;
        member->BedIndex = berth->Index;
        if (const Ref<CrewAgent> agent = _assignments->GetCrewMemberView(member)) {
            agent->SetSleepPhaseLocation(berth->Location->InteractionLocation());
            agent->DormArea = nullptr;
        }
        Log::Warning("{}; the member keeps its place in {}-{} and sleeps in bed {}", was, module->Id, module->Index,
                     BedName(*member));
    }

    using Bed = std::pair<int, int>;

    // The beds that are closed, but open as a bunk is bought or a construction ends: the berths of the bunks of the
    // dormitories on the station, built or under construction, in their order.
    std::vector<Bed> ClosedBeds() const {
        std::vector<Bed> closed;
        for (const station::ModulePtr& dormitory :
             _stationConfig->ModuleRegister().GetModulesOfType(station::EModuleType::DormitoryModule)) {
            const auto beds = BedsAssignmentManager::kLocationsPerBed *
                              std::ssize(station::SharedDormitoryModuleData(*dormitory).BedsEquipment);
            for (int index = 0; index < beds; ++index) {
                if (!_beds->GetSleepLocation(dormitory->Idx(), index)) closed.emplace_back(dormitory->Idx(), index);
            }
        }
        return closed;
    }

    // Each closed bed that a member's save names is the first such member's: of those in their places, then of those
    // who wait to go back to one. The writer names each bed once, so any other that names it holds a spoilt value.
    void NameClosedBeds() {
        const std::vector<Bed> closed = ClosedBeds();
        const auto names = [&](const CrewMemberPtr& member) {
            const Bed bed{member->DormIndex, member->BedIndex};
            if (std::ranges::find(closed, bed) != closed.end()) _closedBedsNamed.try_emplace(bed, member.get());
        };
        for (const CrewModulePtr& module : _station->Modules) std::ranges::for_each(module->Everyone(), names);
        for (const CrewMemberPtr& member : _station->UnassignedCrew) {
            if (member->ReturnsTo) names(member);
        }
    }

    // Whether the member's saved bed is none that is open: closed, or none at all.
    bool HasNoOpenBed(const CrewMember& member) const {
        return !_beds->GetSleepLocation(member.DormIndex, member.BedIndex);
    }

    // The closed bed that a member who finds no bed free waits for: its own, where its save is the first that names it,
    // else, as its value is spoilt or another's, the first that no member's save names, of its saved dormitory, else
    // of its saved number, else any; none where every closed bed is named.
    std::optional<Bed> ClosedBedFor(const CrewMember& member) const {
        const Bed own{member.DormIndex, member.BedIndex};
        if (const auto named = _closedBedsNamed.find(own); named != _closedBedsNamed.end() && named->second == &member)
            return own;
        const std::vector<Bed> closed = ClosedBeds();
        const std::function<bool(const Bed&)> choices[] = {
            [&](const Bed& bed) { return bed.first == own.first; },
            [&](const Bed& bed) { return bed.second == own.second; },
            [](const Bed&) { return true; },
        };
        for (const auto& suits : choices) {
            for (const Bed& bed : closed) {
                if (!_closedBedsNamed.contains(bed) && suits(bed)) return bed;
            }
        }
        return std::nullopt;
    }

    // Makes the closed bed the member's, in its save too; whether it is another than the one that it names.
    bool TakeClosedBed(CrewMember& member, const Bed& bed) {
        _closedBedsNamed.try_emplace(bed, &member);
        const bool another = Bed{member.DormIndex, member.BedIndex} != bed;
        member.DormIndex = bed.first;
        member.BedIndex = bed.second;
        return another;
    }

    static std::string BedName(const CrewMember& member) {
        const auto shown = [](int index) { return index < 0 ? std::string("none") : std::to_string(index); };
        return fmt::format("{}-{}", shown(member.DormIndex), shown(member.BedIndex));
    }

    static std::string DormitoryId() { return CrewModuleExtender::GetIdByType(station::EModuleType::DormitoryModule); }

    Inject<CrewSaveService> _saves{this};
    Inject<CrewStation> _station{this};
    Inject<CrewService> _crewService{this};
    Inject<BedsAssignmentManager> _beds{this};
    Inject<CrewAssignmentManager> _assignments{this};
    Inject<station::IStationConfigProvider> _stationConfig{this};
    Inject<framework::PostInstallersSignal> _bootedSignal{this};
    // The crew modules that the save holds, which the station's modules found as theirs or not.
    std::set<const CrewModule*> _saved;
    // Those whom this start sets aside to wait for their beds, who are told so once.
    std::set<const CrewMember*> _waitingSinceThisStart;
    // The closed beds that the saves name, each of the first member that names it, as this start reads them.
    std::map<Bed, const CrewMember*> _closedBedsNamed;
};

// Restores the hire catalogue, and from then on renews it when its time is up and the player is not looking at it.
class CatalogueInitializationCmd : public Command {
    void Execute() override {
        _hireWindowSignal->AddListener(this, [this](bool isOpen) {
            _isHireWindowOpen = isOpen;
            RenewIfDue();
        });
        _appEvents->OnApplicationQuitEvent.Add(this, [this] { _saves->Save(); });
        _appEvents->OnApplicationFocusEvent.Add(this, [this](bool hasFocus) {
            if (!hasFocus) _saves->Save();
        });
        _saveService->OnSaveAll.Add(this, [this] { _saves->Save(); });
        _catalogue->OnTimeChanged.Add(this, &CatalogueInitializationCmd::RenewIfDue);
        // No frame counts it down in the background: a return takes that time off, as a start takes the time away.
        _offlineTime->OnSoftStart.Add(this, [this](TimeSpan away) {
            _catalogue->TimeLeft -= static_cast<float>(away.TotalSeconds());
            RenewIfDue();
        });

        _saves->TryLoad();
        _catalogue->TimeLeft -= static_cast<float>(_offlineTime->GetOfflineTimeSpan().TotalSeconds());
        _catalogue->StartTimer();
        RenewIfDue();
    }

    void RenewIfDue() {
        if (_catalogue->TimeLeft <= 0 && !_isHireWindowOpen) _catalogue->UpdateCatalogue();
    }

    Inject<IPurchaseCatalogueService> _catalogue{this};
    Inject<ICatalogueSaveService> _saves{this};
    Inject<persistence::ISaveService> _saveService{this};
    Inject<HireWindowOpenStatusSignal> _hireWindowSignal{this};
    Inject<meta::IOfflineTimeManager> _offlineTime{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    bool _isHireWindowOpen = false;
};

class InitProductivityServiceCmd : public Command {
    void Execute() override { _productivity->Init(*_cycle); }

    Inject<IProductivityService> _productivity{this};
    Inject<ICrewCycleManager> _cycle{this};
};

class InitCrewParametersMultiplierCmd : public Command {
    void Execute() override { _multipliers->CalculateAverageValue(); }

    Inject<CrewParametersMultiplierService> _multipliers{this};
};

}  // namespace

std::vector<CommandType> CrewBootCommands() {
    return CommandTypes<LoadCrewMemberConfigsCmd, LoadCrewProgressionConfigsCmd, InitCrewServiceCmd, InitSpawnerCmd,
                        LoadSavesCmd, CatalogueInitializationCmd, InitProductivityServiceCmd,
                        InitCrewParametersMultiplierCmd>();
}

}  // namespace orbika::crew
