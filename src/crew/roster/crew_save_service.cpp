#include "crew/roster/crew_save_service.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "crew/api/crew_factory.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_station.h"
#include "crew/hiring/purchase_catalogue_service.h"
#include "engine/records/archive.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"

namespace orbika::crew {
namespace {

CrewMemberRecord RecordOf(const CrewMember& member) {
    return {.Id = member.Id,
            .Health = ToJson(member.Health),
            .Fun = ToJson(member.Fun),
            .Comfort = ToJson(member.Comfort),
            .Hygiene = ToJson(member.Hygiene),
            .Food = ToJson(member.Food),
            .Sleep = ToJson(member.Sleep),
            .RecoverFun = member.RecoverFun,
            .DeathPosition = member.DeathPosition,
            .DormIndex = member.DormIndex,
            .BedIndex = member.BedIndex,
            .ShuttleIndex = member.ShuttleIndex,
            .CurrentState = member.CurrentState,
            .WasAssigned = member.WasAssigned,
            .CyclePhase = member.CyclePhase,
            .CardAmount = member.CardAmount,
            .CurrentRank = member.CurrentRank,
            .CurrentLevel = member.CurrentLevel,
            .Discovered = member.Discovered,
            .ReturnsTo = member.ReturnsTo};
}

std::vector<CrewMemberRecord> RecordsOf(const CrewList& members) {
    std::vector<CrewMemberRecord> records;
    for (const CrewMemberPtr& member : members) records.push_back(RecordOf(*member));
    return records;
}

CrewModuleRecord RecordOf(const CrewModule& module) {
    return {.Id = module.Id,
            .Index = module.Index,
            .AllCrew = RecordsOf(module.AllCrew),
            .AllSpecialCrew = RecordsOf(module.AllSpecialCrew),
            .HasAliveAssignedCrew = module.HasAliveAssignedCrew(),
            .HasAliveAssignedSpecialCrew = module.HasAliveAssignedSpecialCrew()};
}

// Laid over the template's need, so that what the save lacks keeps the template's value and the level is held to the
// range: a level saved without its maximum came to nothing. A need that cannot be read is the template's.
void TakeOverNeed(const std::optional<Json>& saved, Parameter& need, const CrewMember& member, const char* name) {
    if (!saved) return;
    Parameter laid = need;
    try {
        ReadJson(*saved, laid);
        need = laid;
    } catch (const JsonError& error) {
        Log::Warning("{}: the saved need {} of crew member \"{}\" cannot be read, and is the template's: {}",
                     CrewSaveService::FileName(), name, member.Id, error.what());
    }
}

void TakeOverProgress(const CrewMemberRecord& saved, CrewMember& member) {
    TakeOverNeed(saved.Health, member.Health, member, "Health");
    TakeOverNeed(saved.Fun, member.Fun, member, "Fun");
    TakeOverNeed(saved.Comfort, member.Comfort, member, "Comfort");
    TakeOverNeed(saved.Hygiene, member.Hygiene, member, "Hygiene");
    TakeOverNeed(saved.Food, member.Food, member, "Food");
    TakeOverNeed(saved.Sleep, member.Sleep, member, "Sleep");

    member.CurrentState = saved.CurrentState;
    member.DormIndex = saved.DormIndex;
    member.BedIndex = saved.BedIndex;
    member.ShuttleIndex = saved.ShuttleIndex;
    member.DeathPosition = saved.DeathPosition;
    member.WasAssigned = saved.WasAssigned;
    member.ReturnsTo = saved.ReturnsTo;

    member.CurrentLevel = std::max(saved.CurrentLevel, 1);
    member.CurrentRank = std::max(saved.CurrentRank, 1);
    member.Discovered = saved.Discovered || saved.WasAssigned;
    // The cards as written for a member met: none is what a rank that took every card leaves. One not met yet, as a
    // hire from the catalogue left free, which holds none, comes back with one, which is what lets its opened card
    // meet it; once met, it keeps what it holds. A count below none, which the game never writes, or none read, is one
    // (the record's range).
    member.CardAmount = member.Discovered ? saved.CardAmount : std::max(saved.CardAmount, 1);
}

}  // namespace

std::pair<int, int> CrewSaveService::WrittenOrder(std::string_view id, int index) {
    return {static_cast<int>(CrewModuleExtender::GetTypeById(id)), index};
}

std::string CrewSaveService::FileName() {
    return fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), kSaveKey, persistence::kSaveExtension);
}

std::string CrewSaveService::Listed(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

void CrewSaveService::Save() {
    CrewStationRecord record;
    record.CrewConfigCounter = _station->CrewConfigCounter;
    for (const CrewModulePtr& module : _station->Modules) record.Modules.push_back(RecordOf(*module));
    // In a fixed order, so that the place of a record whose kind or index is spoilt tells it.
    std::ranges::stable_sort(record.Modules, {},
                             [](const CrewModuleRecord& module) { return WrittenOrder(module.Id, module.Index); });
    record.UnassignedCrew = RecordsOf(_station->UnassignedCrew);
    std::ranges::move(StillWithoutTemplate(_freeWithoutTemplate), std::back_inserter(record.UnassignedCrew));
    record.InExpeditionCrew = RecordsOf(_station->InExpeditionCrew);
    std::ranges::move(StillWithoutTemplate(_awayWithoutTemplate), std::back_inserter(record.InExpeditionCrew));
    record.AllCrewCount = _station->AllCrewCount();
    record.AllAssignedCrewCount = _station->AllAssignedCrewCount();
    _saveService->Save(record, kSaveKey);
}

void CrewSaveService::SaveAtEndOfFrame() { _saveService->SaveAtEndOfFrame({this, &CrewSaveService::Save}); }

void CrewSaveService::Load() {
    CrewStationRecord record;
    _read = _saveService->TryToLoad(kSaveKey, record);
    if (!_read) {
        record.Modules = _gameConfig->Modules;
        record.UnassignedCrew = _gameConfig->UnassignedCrew;
    }

    const ToldIds told = TellSpoiltIds(record);
    for (const CrewModuleRecord& saved : record.Modules) {
        const CrewModulePtr module = _station->Modules.emplace_back(std::make_shared<CrewModule>());
        module->Id = saved.Id;
        module->Index = saved.Index;
        module->SavedPlace = saved.PlaceAsWritten;
        Rebuild(saved.AllCrew, module->AllCrew, told, &saved, false);
        Rebuild(saved.AllSpecialCrew, module->AllSpecialCrew, told, &saved, true);
    }
    _everyoneInModulesRead = _read && record.AllAssignedCrewCount == _station->AllAssignedCrewCount();
    for (const CrewModulePtr& module : _station->Modules) {
        module->NamedTwice = std::ranges::count_if(_station->Modules, [&](const CrewModulePtr& other) {
                                 return other->Id == module->Id && other->Index == module->Index;
                             }) > 1;
    }
    Rebuild(record.UnassignedCrew, _station->UnassignedCrew, told);
    Rebuild(record.InExpeditionCrew, _station->InExpeditionCrew, told);
    _station->CrewConfigCounter = record.CrewConfigCounter;
    // So that the next start reads the ids told.
    if (!told.empty()) SaveAtEndOfFrame();
}

std::vector<CrewPost> CrewSaveService::WrittenToo(const std::string& id) const {
    const auto found = _writtenToo.find(id);
    return found == _writtenToo.end() ? std::vector<CrewPost>{} : found->second;
}

void CrewSaveService::TakeBackAwayAs(const std::vector<std::string>& ids) {
    std::vector<const CrewMemberConfig*> named;
    for (const std::string& id : ids) {
        const CrewMemberConfig* config = _station->FindConfig(id);
        if (config && !_station->GetCrewById(id) && std::ranges::find(named, config) == named.end())
            named.push_back(config);
    }
    if (named.empty()) return;
    // Told as the hire cards tell those on the station: each that the steps of one member alone have, then those alike
    // in their order, as many as the ids.
    std::vector<const CrewMemberRecord*> away;
    for (const CrewMemberRecord& kept : _awayWithoutTemplate) away.push_back(&kept);
    std::vector<std::pair<const CrewMemberRecord*, const CrewMemberConfig*>> told;
    TellByTheirSteps(away, named, [&](const CrewMemberRecord* saved, const CrewMemberConfig* card, std::string_view) {
        Log::Warning(
            "{}: the saved crew member \"{}\" has no template, and the run that names \"{}\", which no member is, "
            "tells that it is that member",
            FileName(), saved->Id, card->id);
        told.emplace_back(saved, card);
        std::erase(away, saved);
        std::erase(named, card);
    });
    for (const auto& pair : TellAlike(away, named, "ids", " that runs under way name, which no member is",
                                      [](const CrewMemberRecord*) { return true; })) {
        told.push_back(pair);
        std::erase(away, pair.first);
        std::erase(named, pair.second);
    }
    for (const auto& [saved, card] : told) {
        // Each card is a template of the configs, so its member can be made.
        const CrewMemberPtr member = _factory->CreateModelById(card->id);
        TakeOverProgress(*saved, *member);
        member->CurrentState = CrewMemberState::InExpedition;
        _station->InExpeditionCrew.push_back(member);
    }
    // The writer writes everyone away with the runs that name them, so one that a run names and that the file holds
    // no record of, nor any kept away that may be it, was lost with its record: it comes back from its template, away
    // on that run.
    for (const CrewMemberConfig* card : named) {
        if (std::ranges::any_of(away, [&](const CrewMemberRecord* saved) { return HasTheStepsOf(*saved, *card); }))
            continue;
        const CrewMemberPtr member = _factory->CreateModelById(card->id);
        Log::Warning(
            "{}: the file holds no record of crew member \"{}\", whom a run under way names; it is away on that run "
            "again, as its template has it",
            FileName(), card->id);
        member->CurrentState = CrewMemberState::InExpedition;
        member->Discovered = true;
        _station->InExpeditionCrew.push_back(member);
        told.emplace_back(nullptr, card);
    }
    if (told.empty()) return;
    std::erase_if(_awayWithoutTemplate, [&](const CrewMemberRecord& kept) {
        return std::ranges::any_of(told, [&](const auto& one) { return one.first == &kept; });
    });
    SaveAtEndOfFrame();
}

// An id that names no template is one that a config no longer has, or a spoilt one. The cards of the hire catalogue
// that were hired and whose members none of the others is tell the members that they name: where there is one such
// card and one such member, it is that member; else each card is the member whose saved needs alone have the steps of
// its template, and where the members left are as many as the cards left and have the steps of all of them, which no
// save tells apart, they take them in their order. An id that is no text, or none at all, which the game never writes,
// is spoilt: such a member on the station, whom no card tells, is given the first template that no member holds and
// that the saved deal does not offer, one with its steps first (else the first that no member holds), keeping its
// progress and its post. One away on an expedition is not, as its run names it (`TakeBackAwayAs`); nor is one whose id
// is text, which may be that of a template that a config took away and may bring back.
CrewSaveService::ToldIds CrewSaveService::TellSpoiltIds(const CrewStationRecord& record) const {
    std::vector<const CrewMemberRecord*> unknown;
    std::set<std::string> held;
    std::map<std::string, std::vector<const CrewMemberRecord*>> named;
    const auto gather = [&](const std::vector<CrewMemberRecord>& list) {
        for (const CrewMemberRecord& saved : list) {
            if (_station->FindConfig(saved.Id)) {
                held.insert(saved.Id);
                named[saved.Id].push_back(&saved);
            } else {
                unknown.push_back(&saved);
            }
        }
    };
    for (const CrewModuleRecord& module : record.Modules) {
        gather(module.AllCrew);
        gather(module.AllSpecialCrew);
    }
    gather(record.UnassignedCrew);
    gather(record.InExpeditionCrew);
    ToldIds told;
    // The game writes each member once, so a record of an id that another record holds too is a copy, or a member
    // whose id was spoilt into another's. The member of that id is its first record that has the steps of its
    // template; another that lacks them is not that member, and is told as an id that names no template is. One that
    // has them and holds another member's progress is told by nothing, and is set aside in the save as it was. A
    // copy as it was written is left out.
    std::set<const CrewMemberRecord*> doubles;
    for (const auto& [id, records] : named) {
        if (records.size() < 2) continue;
        const CrewMemberConfig& own = *_station->FindConfig(id);
        const auto first =
            std::ranges::find_if(records, [&](const CrewMemberRecord* saved) { return HasTheStepsOf(*saved, own); });
        if (first == records.end()) continue;
        for (const CrewMemberRecord* saved : records) {
            if (saved == *first) continue;
            if (!HasTheStepsOf(*saved, own)) {
                unknown.push_back(saved);
                doubles.insert(saved);
            } else if (!IsACopyOf(*saved, **first)) {
                told.emplace(saved, kSetAside);
            }
        }
        // So that the member of that id is its own record, wherever the file writes it.
        if (first != records.begin()) told.emplace(*first, id);
    }
    if (unknown.empty()) return told;

    std::vector<const CrewMemberConfig*> cards;
    std::set<std::string> dealt;
    for (const auto& [id, hired] : CatalogueSaveService::SavedCards(*_saveService)) {
        dealt.insert(id);
        const CrewMemberConfig* config = _station->FindConfig(id);
        if (hired && config && !held.contains(id) && std::ranges::find(cards, config) == cards.end())
            cards.push_back(config);
    }
    const std::string file = FileName();
    const auto tell = [&](const CrewMemberRecord* saved, const CrewMemberConfig* card, std::string_view how) {
        Log::Warning(
            "{}: the saved crew member \"{}\" {}, and the hire card \"{}\", hired and of no other member, tells "
            "that it is that member{}",
            file, saved->Id,
            doubles.contains(saved) ? "is written twice, this record without the steps of its template"
                                    : "has no template",
            card->id, how);
        told.emplace(saved, card->id);
        held.insert(card->id);
        std::erase(cards, card);
        std::erase(unknown, saved);
    };
    if (unknown.size() == 1 && cards.size() == 1) {
        tell(unknown[0], cards[0], "");
    } else {
        TellByTheirSteps(unknown, cards, tell);
    }

    const auto away = [&](const CrewMemberRecord* saved) {
        return std::ranges::any_of(record.InExpeditionCrew, [&](const CrewMemberRecord& one) { return &one == saved; });
    };
    for (const auto& [saved, card] :
         TellAlike(unknown, cards, "hire cards", ", hired and of no other member",
                   [&](const CrewMemberRecord* saved) { return saved->IdIsText && !away(saved); })) {
        told.emplace(saved, card->id);
        held.insert(card->id);
        std::erase(unknown, saved);
    }
    // One on offer in the saved deal is given last, so that the deal keeps its cards for hire.
    const auto firstFree = [&](const CrewMemberRecord& saved) -> const CrewMemberConfig* {
        for (const bool evenADealtOne : {false, true}) {
            for (const bool evenAnotherStep : {false, true}) {
                for (const CrewMemberConfig& config : _station->CrewConfigs) {
                    if (!held.contains(config.id) && (evenADealtOne || !dealt.contains(config.id)) &&
                        (evenAnotherStep || HasTheStepsOf(saved, config)))
                        return &config;
                }
            }
        }
        return nullptr;
    };
    for (const CrewMemberRecord* saved : unknown) {
        if (doubles.contains(saved)) {
            told.emplace(saved, kSetAside);
            continue;
        }
        if (saved->IdIsText || away(saved)) continue;
        const CrewMemberConfig* free = firstFree(*saved);
        if (!free) break;
        Log::Warning(
            "{}: a saved crew member whose id is no text is given the template \"{}\", which no member holds, and "
            "keeps its progress and its post",
            file, free->id);
        held.insert(free->id);
        told.emplace(saved, free->id);
    }
    return told;
}

// A member keeps the steps by which its needs fall and rise that the template it was hired from had, and the save
// holds them: a template whose steps differ from one that the record holds is not its own. What the record lacks or
// cannot read tells nothing.
bool CrewSaveService::HasTheStepsOf(const CrewMemberRecord& saved, const CrewMemberConfig& config) {
    const std::pair<const std::optional<Json>&, const Parameter&> needs[] = {
        {saved.Health, config.health},   {saved.Fun, config.fun},   {saved.Comfort, config.comfort},
        {saved.Hygiene, config.hygiene}, {saved.Food, config.food}, {saved.Sleep, config.sleep}};
    for (const auto& [need, own] : needs) {
        if (!need || !need->IsObject()) continue;
        const auto differs = [&need](std::string_view name, float value) {
            const Json* step = need->Find(name);
            return step && step->IsNumber() && step->AsFloat() != value;
        };
        if (differs("Penalty", own.Penalty()) || differs("Recovery", own.Recovery()) ||
            differs("InitialValue", own.InitialValue()))
            return false;
    }
    return true;
}

// Each card that the steps of one member alone have, and that member the steps of that card alone, until none is told.
// Members left who have the steps of more than one card left are told by nothing: taken in their order, two alike would
// swap their faces, names and progress.
void CrewSaveService::TellByTheirSteps(std::vector<const CrewMemberRecord*> unknown,
                                       std::vector<const CrewMemberConfig*> cards, const TellCard& tell) {
    const auto fitting = [&](const CrewMemberRecord* saved) {
        std::vector<const CrewMemberConfig*> found;
        for (const CrewMemberConfig* card : cards) {
            if (HasTheStepsOf(*saved, *card)) found.push_back(card);
        }
        return found;
    };
    for (bool more = true; more;) {
        more = false;
        for (const CrewMemberRecord* saved : unknown) {
            const std::vector<const CrewMemberConfig*> found = fitting(saved);
            if (found.size() != 1) continue;
            const auto others = std::ranges::count_if(
                unknown, [&](const CrewMemberRecord* other) { return HasTheStepsOf(*other, *found[0]); });
            if (others != 1) continue;
            tell(saved, found[0], ", as its saved needs have the steps of that card alone");
            std::erase(unknown, saved);
            std::erase(cards, found[0]);
            more = true;
            break;
        }
    }
}

// The members left whose steps a card left has are told by nothing: one such member is any of those cards. Where the
// cards are as many as those kept in the save for want of a template, or more, each of them is one of the cards, and
// takes, in their order, the first of the cards left that it fits, so that none is out of play for good, keeping its
// own progress and post. Where they are more, some of them are of templates that a config took away, and each is
// kept in the save as it was. Either way they are told once, by their ids as written and the cards that they may be.
std::vector<std::pair<const CrewMemberRecord*, const CrewMemberConfig*>> CrewSaveService::TellAlike(
    const std::vector<const CrewMemberRecord*>& unknown, std::vector<const CrewMemberConfig*> cards,
    std::string_view what, std::string_view which, const std::function<bool(const CrewMemberRecord*)>& kept) {
    const auto fitsAny = [&](const CrewMemberRecord* saved) {
        return std::ranges::any_of(cards, [&](const CrewMemberConfig* card) { return HasTheStepsOf(*saved, *card); });
    };
    std::vector<const CrewMemberRecord*> alike;
    std::ranges::copy_if(unknown, std::back_inserter(alike),
                         [&](const CrewMemberRecord* saved) { return kept(saved) && fitsAny(saved); });
    std::erase_if(cards, [&](const CrewMemberConfig* card) {
        return std::ranges::none_of(alike, [&](const CrewMemberRecord* saved) { return HasTheStepsOf(*saved, *card); });
    });
    std::vector<std::pair<const CrewMemberRecord*, const CrewMemberConfig*>> given;
    if (alike.empty()) return given;
    std::vector<std::string> members, ids, how;
    for (const CrewMemberConfig* card : cards) ids.push_back(fmt::format("\"{}\"", card->id));
    const bool each = alike.size() <= cards.size();
    for (const CrewMemberRecord* saved : alike) {
        members.push_back(fmt::format("\"{}\"", saved->Id));
        const auto card =
            std::ranges::find_if(cards, [&](const CrewMemberConfig* one) { return HasTheStepsOf(*saved, *one); });
        if (!each || card == cards.end()) {
            how.push_back(fmt::format("\"{}\" is kept in the save as it was", saved->Id));
            continue;
        }
        how.push_back(fmt::format("\"{}\" is \"{}\"", saved->Id, (*card)->id));
        given.emplace_back(saved, *card);
        cards.erase(card);
    }
    Log::Warning(
        "{}: nothing tells which of the saved crew members {}, whose ids name no template, is which of the {} {}{}, "
        "whose steps they have alike; {}",
        FileName(), Listed(members), what, Listed(ids), which,
        each ? fmt::format("in their order, {}, each keeping its own progress and place", Listed(how))
             : "each is kept in the save as it was");
    return given;
}

void CrewSaveService::Rebuild(const std::vector<CrewMemberRecord>& records, CrewList& into, const ToldIds& told,
                              const CrewModuleRecord* postedIn, bool special) {
    for (const CrewMemberRecord& saved : records) {
        const auto toldId = told.find(&saved);
        if (toldId != told.end() && toldId->second == kSetAside) {
            const bool away = &into == &_station->InExpeditionCrew;
            Log::Warning(
                "{}: the saved crew member \"{}\" is written twice, and this record is another member's, whom "
                "nothing tells; it is kept in the save as it was",
                FileName(), saved.Id);
            SetAside(saved, away, postedIn, special);
            continue;
        }
        const CrewMemberPtr member = _factory->CreateModelById(toldId == told.end() ? saved.Id : toldId->second);
        if (!member) {
            const bool away = &into == &_station->InExpeditionCrew;
            Log::Warning(
                "{}: the saved crew member \"{}\" has no template; it is kept in the save until a config has one{}",
                FileName(), saved.Id, away ? ", or its run names it" : "");
            SetAside(saved, away, postedIn, special);
            continue;
        }
        if (_station->GetCrewById(member->Id)) {
            Log::Warning("{}: the saved crew member \"{}\" is a double and is left out", FileName(), member->Id);
            if (postedIn) _writtenToo[member->Id].push_back(CrewPost{postedIn->Id, postedIn->Index, special});
            continue;
        }
        TakeOverProgress(saved, *member);
        if (special) member->SavedPilotPlace = saved.PlaceAsWritten;
        into.push_back(member);
    }
}

void CrewSaveService::SetAside(const CrewMemberRecord& saved, bool away, const CrewModuleRecord* postedIn,
                               bool special) {
    CrewMemberRecord kept = saved;
    if (postedIn && !kept.ReturnsTo && postedIn->Index >= 0) {
        kept.ReturnsTo = CrewPost{postedIn->Id, postedIn->Index, special};
    }
    if (postedIn) kept.CurrentState = CrewMemberState::Dismissed;
    (away ? _awayWithoutTemplate : _freeWithoutTemplate).push_back(kept);
}

// Two records of one member as the writer wrote them hold the same progress and the same bed.
bool CrewSaveService::IsACopyOf(const CrewMemberRecord& saved, const CrewMemberRecord& other) {
    return std::tie(saved.CardAmount, saved.CurrentRank, saved.CurrentLevel, saved.DormIndex, saved.BedIndex) ==
           std::tie(other.CardAmount, other.CurrentRank, other.CurrentLevel, other.DormIndex, other.BedIndex);
}

// A module or a dormitory built anew at the index of the post that such a member waits for ends that wait, as it does
// for the members on the station.
std::vector<CrewMemberRecord> CrewSaveService::StillWithoutTemplate(std::vector<CrewMemberRecord> kept) const {
    const std::string dormitory = CrewModuleExtender::GetIdByType(station::EModuleType::DormitoryModule);
    for (CrewMemberRecord& record : kept) {
        if (!record.ReturnsTo) continue;
        if (_station->BuiltAnew.contains({record.ReturnsTo->Id, record.ReturnsTo->Index}) ||
            _station->BuiltAnew.contains({dormitory, record.ReturnsTo->Dormitory})) {
            record.ReturnsTo.reset();
        }
    }
    return kept;
}

}  // namespace orbika::crew
