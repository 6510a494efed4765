#pragma once

#include "cheats/api/cheat_set.h"
#include "expeditions/api/expedition_data.h"

namespace orbika::expeditions {

class IExpedition;
class IExpeditionService;

// For testers: return, unlock, reset, end and collect expeditions, and watch them all.
class ExpeditionCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Expeditions", .Context = cheats::kGameContext}; }

    // The overview of every expedition, coloured by status.
    std::string InfoText() const;

private:
    static constexpr const char* ID_COMPLETE_STATE = "complete_state";
    static constexpr const char* NAME_COMPLETE_STATE = "Select Complete State";
    static constexpr const char* ID_COMPLETE = "complete_group";
    static constexpr const char* NAME_COMPLETE = "Complete Expedition";
    static constexpr const char* ID_INFO_GROUP = "info_group";
    static constexpr const char* ID_INFO_NAME = "Expedition Info";
    static constexpr const char* ID_RETURN = "reset_group";
    static constexpr const char* ID_RETURN_NAME = "Return expedition to available list";

    void Declare() override;
    void MakeExpeditionAvailable(const std::string& id);
    void UnlockAllDisplayedExpeditions();
    void SwitchCompleteState(const std::string& state);
    void CompleteStateListener(const std::string& path, const Callback<>& action, bool subscribe);
    void CompleteExpedition(const std::string& id);
    void ResetExpedition(const std::string& id);
    void CompleteAllExpedition();
    void CollectAllRewards();
    void ExpeditionListListen(const Callback<>& action, bool subscribe);

    Inject<IExpeditionService> _service{this};
    EExpeditionCompleteFlag _completeState = EExpeditionCompleteFlag::Original;
    Event<> _onCompleteStateChanged;
    // The callbacks that listen to the overview, and what relays each.
    std::vector<Callback<>> _listHandlers;
    std::vector<Callback<IExpedition&>> _relays;
};

}  // namespace orbika::expeditions
