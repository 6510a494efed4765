#include "driver/promise.h"

#include <fmt/ranges.h>

#include <sstream>
#include <stdexcept>

#include "crew/api/crew_module.h"
#include "crew/api/crew_station.h"
#include "critical_events/service/crit_event_service.h"
#include "driver/hands.h"
#include "driver/screen.h"
#include "driver/soundness.h"
#include "engine/injection/context.h"
#include "engine/records/json.h"
#include "expeditions/api/expeditions.h"
#include "meta/api/application_rating_service.h"
#include "meta/api/mailbox_service.h"
#include "meta/vip_investor/vip_investor.h"
#include "missions/model/missions_service.h"
#include "platform/host.h"
#include "sdk/ads/ads_mediation_module.h"
#include "sdk/analytics/analytics_module.h"
#include "sdk/consent/consent_data.h"
#include "sdk/core/morvix_sdk_core.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "station/api/module.h"
#include "station/api/module_register.h"
#include "station/api/station_config_provider.h"
#include "station/modules/station_module.h"

namespace orbika::driver {
namespace {

template <class T>
T* FindService() {
    for (Context* context : {Context::Newest(), Context::First()}) {
        if (T* found = context ? context->Injections().Find<T>() : nullptr) return found;
    }
    return nullptr;
}

// A mission's kind, and whether its reward was taken; the track's group reward last.
std::string TallyTrack(const missions::AMissionServiceBase& track, const missions::IGroupMission* group) {
    std::vector<std::string> rows;
    if (!track.Save()) return "none";
    for (const missions::MissionSavePtr& mission : track.Save()->CurrentMissions) {
        if (mission) rows.push_back(fmt::format("{}{}", mission->Id, mission->RewardReceived ? " claimed" : ""));
    }
    rows.push_back(group && group->RewardIsClaimed() ? "group claimed" : "group open");
    return fmt::format("{}", fmt::join(rows, ", "));
}

void TallyMissions(Tallies& tallies) {
    auto* service = FindService<missions::MissionsService>();
    if (!service || !service->IsInitializated()) return;
    const auto groups = service->GroupMissionOfType();
    const auto group = [&groups](missions::ETimePeriodMission period) -> const missions::IGroupMission* {
        const auto found = groups.find(period);
        return found == groups.end() ? nullptr : found->second;
    };
    using missions::ETimePeriodMission;
    tallies["daily missions"] = TallyTrack(service->Daily(), group(ETimePeriodMission::Daily));
    tallies["weekly missions"] = TallyTrack(service->Weekly(), group(ETimePeriodMission::Weekly));
    tallies["chapter missions"] = fmt::format("chapter {}: {}", service->NumberChapter().value_or(0),
                                              TallyTrack(service->Chapters(), group(ETimePeriodMission::Chapter)));
}

// Each expedition's state, the crew it took and the time taken off it; a run's end by its clock is left out, as it
// comes by itself.
void TallyExpeditions(Tallies& tallies) {
    auto* service = FindService<expeditions::IExpeditionService>();
    if (!service) return;
    std::vector<std::string> rows;
    for (const expeditions::ExpeditionPtr& expedition : service->AllExpeditions()) {
        // Until the launch a seat's member is only the window's choice, which a start does not keep.
        std::vector<std::string> crew;
        const bool started = expedition->Status() == expeditions::EExpeditionStatusType::InProgress ||
                             expedition->Status() == expeditions::EExpeditionStatusType::Success ||
                             expedition->Status() == expeditions::EExpeditionStatusType::Failed;
        for (const expeditions::ICrewSlot* slot : expedition->Slots()) {
            if (started && slot->IsAssignedCrew()) crew.push_back(slot->AssignedCrew()->Id);
        }
        std::string status(EnumName(expedition->Status()));
        // A run whose time is up reads the same whether the clock or a skip ended it.
        if (expedition->Status() == expeditions::EExpeditionStatusType::InProgress &&
            expedition->TimeLeft().TotalSeconds() <= 0) {
            status = "Ended";
        }
        std::string row = fmt::format("{} {}", expedition->Id(), status);
        if (!crew.empty()) row += fmt::format(" with {}", fmt::join(crew, " "));
        if (expedition->ReduceTimeByAdCount() > 0) row += fmt::format(" cut {}", expedition->ReduceTimeByAdCount());
        rows.push_back(row);
    }
    tallies["expeditions"] = fmt::format("{} won; {}", service->TotalSuccessExpedition(), fmt::join(rows, "; "));
}

void TallyChests(Tallies& tallies) {
    auto* service = dynamic_cast<shop::LootBoxService*>(FindService<shop::ILootBoxService>());
    if (!service) return;
    std::vector<std::string> rows;
    for (const auto& [id, chest] : service->Record().Chests) {
        if (chest) rows.push_back(fmt::format("{} opened {} until {}", id, chest->LimitedIndex, chest->CanUnlockTime));
    }
    tallies["chests"] = fmt::format("{}", fmt::join(rows, "; "));
}

// A member on the station is loaded with at least its own card, so a hire's none reads as one.
std::string DescribeMember(const crew::CrewMember& member) {
    return fmt::format("{} L{} R{} C{}{}", member.Id, member.CurrentLevel, member.CurrentRank,
                       std::max(member.CardAmount, 1), member.IsAlive() ? "" : " dead");
}

// Who is on the station, where each one works, and their levels, ranks and cards.
void TallyCrew(Tallies& tallies) {
    auto* station = FindService<crew::CrewStation>();
    if (!station) return;
    std::vector<std::string> rows;
    const auto list = [](const crew::CrewList& members) {
        std::vector<std::string> names;
        for (const crew::CrewMemberPtr& member : members) names.push_back(DescribeMember(*member));
        return fmt::format("{}", fmt::join(names, ", "));
    };
    for (const crew::CrewModulePtr& module : station->Modules) {
        if (module->AllCrew.empty() && module->AllSpecialCrew.empty()) continue;
        rows.push_back(fmt::format("{}-{}: {}", module->Id, module->Index, list(module->AllCrew)));
        if (!module->AllSpecialCrew.empty()) {
            rows.push_back(fmt::format("{}-{} pilots: {}", module->Id, module->Index, list(module->AllSpecialCrew)));
        }
    }
    rows.push_back("free: " + list(station->UnassignedCrew));
    rows.push_back("away: " + list(station->InExpeditionCrew));
    tallies["crew"] = fmt::format("{}", fmt::join(rows, "; "));
}

// Each module with its level, whether it is being built or raised, the videos spent on that, and its equipment's
// levels; the time left is left out, as it runs by itself.
void TallyModules(Tallies& tallies) {
    auto* provider = FindService<station::IStationConfigProvider>();
    if (!provider) return;
    std::vector<std::string> rows;
    for (const station::ModulePtr& module : provider->ModuleRegister().ModulesList()) {
        std::vector<std::string> equipment;
        for (const station::UnitPtr& unit : module->EquipmentModels()) {
            if (unit) equipment.push_back(fmt::format("{}", unit->Level()));
        }
        // A timer that a skip or a video has ended owes its level, which the units' next tick gives, also after a
        // restart.
        const auto* unit = dynamic_cast<const station::StationModule*>(module.get());
        const int owed = unit && unit->Unit().IsLevelStepPending() ? 1 : 0;
        rows.push_back(fmt::format("{} L{}{} videos {} [{}]", module->Id(), module->Level() + owed,
                                   module->IsInUnlockProcess() ? " building" : "", module->RvUsedCount(),
                                   fmt::join(equipment, " ")));
    }
    tallies["modules"] = fmt::format("{}", fmt::join(rows, "; "));
}

void TallyMeta(Tallies& tallies) {
    if (auto* mail = FindService<meta::IMailBoxService>()) {
        std::vector<std::string> rows;
        for (const meta::MailMessagePtr& message : mail->AllMessages()) {
            rows.push_back(fmt::format("{} {}", message->Id, EnumName(message->Status)));
        }
        tallies["mail"] = fmt::format("{}", fmt::join(rows, "; "));
    }
    if (auto* vip = dynamic_cast<meta::VipInvestorService*>(FindService<meta::IVipInvestorService>())) {
        const meta::VIPInvestorSaveData& record = vip->Record();
        // An offer that is still open when the game starts again is offered again.
        tallies["investor"] =
            record.StartTimestamp == 0 ? "no offer" : fmt::format("offer of {}", record.StartTimestamp);
    }
    if (auto* rating = FindService<meta::IApplicationRatingService>()) {
        tallies["rating"] =
            fmt::format("dismissed {}, accepted {}", rating->RateUsDismissedTimes(), rating->RateUsAcceptedTimes());
    }
}

// Whether a fire burns or waits for its result to be taken, and the boost or penalty that follows one; the time that
// either has left runs by itself.
void TallyFire(Tallies& tallies) {
    auto* service = FindService<critical_events::ACritEventService>();
    if (!service) return;
    std::string state = !service->EventInProgress     ? "no fire"
                        : service->EventEndInProgress ? (service->Success ? "fire out" : "fire burnt out")
                                                      : "fire";
    if (service->BonusModule()) state += service->Success ? ", boost" : ", penalty";
    tallies["fire"] = state;
}

// The player's answer to the privacy law, and what it allows of the popup's two choices, as the record holds them:
// the preferences that the popup also sets are wiped by the first lesson's start.
void TallyConsent(Tallies& tallies) {
    const Ref<sdk::MorvixSDKCore> core = sdk::MorvixSDKCore::Instance();
    if (!core) return;
    tallies["consent"] = fmt::format("{}, analytics {:d}, ads {:d}", EnumName(core->GetUserStatus()),
                                     core->MayTrack(sdk::AnalyticsModule::kIdentifier),
                                     core->MayTrack(sdk::AdsMediationModule::kIdentifier));
}

std::string Escape(const std::string& text) {
    std::string escaped = text;
    std::ranges::replace(escaped, '\t', ' ');
    std::ranges::replace(escaped, '\n', ' ');
    return escaped;
}

}  // namespace

Tallies TakeTallies() {
    Tallies tallies;
    for (const auto& [currency, amount] : WalletAmounts()) tallies["wallet " + currency] = fmt::format("{}", amount);
    TallyMissions(tallies);
    TallyExpeditions(tallies);
    TallyChests(tallies);
    TallyCrew(tallies);
    TallyModules(tallies);
    TallyMeta(tallies);
    TallyFire(tallies);
    // An absence that was not paid for yet is offered again at the next start, and so is a hard reset whose
    // compensation was not taken. Either is taken once its popup no longer takes the tap that takes it.
    const bool welcomeBack = Hands::CanReach({"WelcomeBackPopupView/Popup/Body/Collect"}) ||
                             Hands::CanReach({"WelcomeBackBoostEarningPopupView/Popup/Body/Confirm"});
    tallies["welcome back"] = welcomeBack ? "offered" : "none";
    tallies["hard reset"] = Hands::CanReach({"HardResetRewardPopup/Popup/Body/Receive"}) ? "offered" : "none";
    TallyConsent(tallies);
    return tallies;
}

std::string Promise::ToText() const {
    std::string text = fmt::format("clock\t{}\n", Clock);
    for (const auto& [name, change] : Changes) {
        text += fmt::format("{}\t{}\t{}\n", Escape(name), Escape(change.Before), Escape(change.After));
    }
    return text;
}

Promise Promise::FromText(const std::string& text) {
    Promise promise;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() == 2 && fields[0] == "clock") {
            promise.Clock = fields[1];
        } else if (fields.size() == 3) {
            promise.Changes[fields[0]] = {fields[1], fields[2]};
        } else {
            throw std::runtime_error("the promise has a line that is not name, before and after: " + line);
        }
    }
    if (promise.Changes.empty()) throw std::runtime_error("the promise has no change");
    return promise;
}

Promise MakePromise(const Tallies& before, const Tallies& after, const std::string& clock) {
    Promise promise{.Clock = clock};
    // What was not there before, such as the records of a scene that the action let start, is no doing of it.
    for (const auto& [name, value] : after) {
        const auto was = before.find(name);
        if (was != before.end() && Escape(was->second) != Escape(value)) {
            promise.Changes[name] = {Escape(was->second), Escape(value)};
        }
    }
    return promise;
}

std::vector<std::string> FindBrokenPromise(const Promise& promise, const Tallies& now) {
    std::vector<std::string> kept;
    std::vector<std::string> undone;
    std::vector<std::string> other;
    for (const auto& [name, change] : promise.Changes) {
        const auto found = now.find(name);
        const std::string value = found == now.end() ? "" : Escape(found->second);
        if (value == change.After) {
            kept.push_back(name);
        } else if (value == change.Before) {
            undone.push_back(name);
        } else {
            other.push_back(fmt::format("{} holds \"{}\", which is neither \"{}\" before nor \"{}\" after", name, value,
                                        change.Before, change.After));
        }
    }
    if (other.empty() && (kept.empty() || undone.empty())) return {};
    std::vector<std::string> faults = other;
    for (const std::string& name : kept) {
        faults.push_back(fmt::format("{} kept the action: \"{}\"", name, promise.Changes.at(name).After));
    }
    for (const std::string& name : undone) {
        faults.push_back(fmt::format("{} lost it: \"{}\"", name, promise.Changes.at(name).Before));
    }
    return faults;
}

}  // namespace orbika::driver
