#include "expeditions/expedition_cheats.h"

#include <algorithm>

#include "crew/api/crew_member.h"
#include "expeditions/api/expeditions.h"

namespace orbika::expeditions {
namespace {

constexpr const char* kSeparator = "========\n";

const char* ColorTagOf(EExpeditionStatusType status) {
    switch (status) {
        case EExpeditionStatusType::InProgress: return "<color=#0000FF>";
        case EExpeditionStatusType::Available: return "<color=#FFFF00>";
        case EExpeditionStatusType::Success: return "<color=#008000>";
        case EExpeditionStatusType::Failed: return "<color=#FF0000>";
        default: return "<color=#C0C0C0>";
    }
}

ExpeditionPtr FindIn(const std::vector<ExpeditionPtr>& expeditions, const std::string& id) {
    const auto it = std::ranges::find_if(expeditions, [&id](const ExpeditionPtr& e) { return e->Id() == id; });
    return it != expeditions.end() ? *it : nullptr;
}

}  // namespace

void ExpeditionCheats::Declare() {
    auto reset = Group(ID_RETURN, ID_RETURN_NAME);
    reset.Operation("MakeExpeditionAvailable", "Return Expedition", &ExpeditionCheats::MakeExpeditionAvailable)
        .Takes({{"id"}});
    reset.Operation("DisplayAllExpeditions", "Display All Expeditions", [this] { _service->DisplayAllExpeditions(); });
    reset.Operation("UnlockAllDisplayedExpeditions", "Unlock All Displayed Expeditions",
                    &ExpeditionCheats::UnlockAllDisplayedExpeditions);
    reset.Operation("ResetProgressForAllExpeditions", "Reset Progress",
                    [this] { _service->ResetAllExpeditionsProgress(); });

    auto state = Group(ID_COMPLETE_STATE, NAME_COMPLETE_STATE);
    state
        .Enumerator("GetCompleteStateList", "Complete State",
                    [] {
                        std::vector<std::string> names;
                        for (const auto& entry : EnumTableOf(EExpeditionCompleteFlag{}).Entries())
                            names.emplace_back(entry.Name);
                        return names;
                    })
        .DependsOn("SwitchCompleteState");
    state.Toggle("SwitchCompleteState", "{0}", &ExpeditionCheats::SwitchCompleteState)
        .Takes({{"state"}})
        .DependsOn("GetCompleteState", "CompleteStateListener")
        .Hidden()
        .Linked();
    state
        .DataGetter("GetCompleteState", "",
                    [this](const std::string& name) { return EnumName(_completeState) == name; })
        .Takes({{"state"}})
        .Hidden();
    state.Listener("CompleteStateListener", &ExpeditionCheats::CompleteStateListener);

    auto complete = Group(ID_COMPLETE, NAME_COMPLETE);
    complete.Operation("CompleteExpedition", "Complete Expedition", &ExpeditionCheats::CompleteExpedition)
        .Takes({{"id"}});
    complete.Operation("ResetExpedition", "Reset Expedition", &ExpeditionCheats::ResetExpedition).Takes({{"id"}});
    complete.Operation("CompleteAllExpedition", "Complete All Expedition", &ExpeditionCheats::CompleteAllExpedition);
    complete.Operation("CollectAllRewards", "Collect All Rewards", &ExpeditionCheats::CollectAllRewards);

    auto info = Group(ID_INFO_GROUP, ID_INFO_NAME);
    info.Message("DrawInfo", "",
                 [this] {
                     return cheats::CheatMessageData{cheats::CheatMessageTypes::Info, InfoText()};
                 })
        .DependsOn("ExpeditionListListen");
    info.Listener("ExpeditionListListen", &ExpeditionCheats::ExpeditionListListen);
}

void ExpeditionCheats::MakeExpeditionAvailable(const std::string& id) {
    if (const ExpeditionPtr expedition = FindIn(_service->AllExpeditions(), id)) expedition->ResetToDefaults();
}

void ExpeditionCheats::UnlockAllDisplayedExpeditions() {
    for (const ExpeditionPtr& expedition : _service->GetExpeditions())
        if (expedition->Status() == EExpeditionStatusType::Locked) expedition->ResetToDefaults();
}

void ExpeditionCheats::SwitchCompleteState(const std::string& state) {
    const auto value = EnumTableOf(EExpeditionCompleteFlag{}).Parse(state);
    if (!value) return;
    _completeState = static_cast<EExpeditionCompleteFlag>(*value);
    _onCompleteStateChanged.Invoke();
}

void ExpeditionCheats::CompleteStateListener(const std::string&, const Callback<>& action, bool subscribe) {
    if (subscribe) {
        _onCompleteStateChanged.Add(action);
    } else {
        _onCompleteStateChanged.Remove(action);
    }
}

void ExpeditionCheats::CompleteExpedition(const std::string& id) {
    if (const ExpeditionPtr expedition = FindIn(_service->GetExpeditions(), id))
        expedition->TryForceComplete(_completeState);
}

void ExpeditionCheats::ResetExpedition(const std::string& id) {
    if (const ExpeditionPtr expedition = FindIn(_service->GetExpeditions(), id)) expedition->ResetToDefaults();
}

void ExpeditionCheats::CompleteAllExpedition() {
    for (const ExpeditionPtr& expedition : _service->GetExpeditions()) expedition->TryForceComplete(_completeState);
}

void ExpeditionCheats::CollectAllRewards() {
    for (const ExpeditionPtr& expedition : _service->GetExpeditions())
        if (expedition->Status() == EExpeditionStatusType::Success) _service->ClaimRewards(*expedition);
}

void ExpeditionCheats::ExpeditionListListen(const Callback<>& action, bool subscribe) {
    if (subscribe) {
        Callback<IExpedition&> relay{this, [action](IExpedition&) { action(); }};
        _service->OnExpeditionStatusChanged.Add(relay);
        _listHandlers.push_back(action);
        _relays.push_back(relay);
        return;
    }
    for (size_t i = 0; i < _listHandlers.size(); ++i) {
        if (!(_listHandlers[i] == action)) continue;
        _service->OnExpeditionStatusChanged.Remove(_relays[i]);
        _listHandlers.erase(_listHandlers.begin() + static_cast<long>(i));
        _relays.erase(_relays.begin() + static_cast<long>(i));
        return;
    }
}

std::string ExpeditionCheats::InfoText() const {
    std::vector<ExpeditionPtr> all = _service->AllExpeditions();
    std::ranges::stable_sort(all, {}, [](const ExpeditionPtr& e) { return static_cast<int>(e->Status()); });
    std::string text = kSeparator;
    for (const ExpeditionPtr& e : all) {
        text += ColorTagOf(e->Status());
        text += "ID: " + e->Id() + "\n";
        text += fmt::format("Status: {0}\n", EnumName(e->Status()));
        text += fmt::format("SuccessRate: {0}\n", e->SuccessRate());
        text += fmt::format("CrewPoints: {0}\n", e->CrewPoints());
        if (e->Status() == EExpeditionStatusType::InProgress) {
            text += fmt::format("StartTime: {0}\n", e->StartTime().ToString());
            text += fmt::format("EndTime: {0}\n", e->EndTime().ToString());
            text += fmt::format("TimeLeft: {0}\n", e->TimeLeft().ToString());
            std::string ids;
            const auto slots = e->Slots();
            for (size_t i = 0; i < slots.size(); ++i) {
                if (i > 0) ids += ",";
                if (slots[i]->IsAssignedCrew()) ids += slots[i]->AssignedCrew()->Id;
            }
            text += "CrewIds: " + ids + "\n";
        }
        text += "</color>";
        text += kSeparator;
    }
    return text;
}

}  // namespace orbika::expeditions
