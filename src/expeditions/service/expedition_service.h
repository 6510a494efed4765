#pragma once

#include <deque>
#include <map>
#include <utility>

#include "engine/injection/inject.h"
#include "engine/routines/routine.h"
#include "expeditions/api/expeditions.h"
#include "persistence/api/save_service.h"

namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::crew {
class CrewService;
class CrewStation;
class ICrewProgressionManager;
}  // namespace orbika::crew
namespace orbika::framework {
class IAppEventsProvider;
struct PostInstallersSignal;
}  // namespace orbika::framework
namespace orbika::meta {
class IOfflineTimeManager;
}
namespace orbika::resources {
class IStationResourceManager;
class IStationResourceStorage;
}  // namespace orbika::resources
namespace orbika::sdk {
class ICurrencyBalanceHelper;
}

namespace orbika::expeditions {

class Expedition;

// Both expedition configs, with pilots' jobs read as astronauts'.
class ExpeditionsRepository : public Object, public IExpeditionsRepository, public IExpeditionGlobalRepository {
public:
    // `builtIn` is the game's own config, where `expeditions` is a published one.
    void Init(ExpeditionsDataConfig expeditions, ExpeditionGlobalData global, ExpeditionsDataConfig builtIn = {});

    const ExpeditionsDataConfig& ExpeditionsData() const override { return _expeditions; }
    const ExpeditionData* GetById(const std::string& id) const override;
    const ExpeditionData* KeepForRun(const std::string& id, const ExpeditionData* carried) override;
    const ExpeditionData* BuiltIn(const std::string& id) const override;
    const ExpeditionGlobalData& GlobalData() const override { return _global; }

private:
    ExpeditionsDataConfig _expeditions;
    ExpeditionGlobalData _global;
    ExpeditionsDataConfig _builtIn;
    // Those kept for a run under way, where each stays while the runs restored from it hold it.
    std::deque<ExpeditionData> _kept;
};

// The engine's even chance, both ends included.
class RandomExpeditionOddsProvider : public Object, public IExpeditionOddsProvider {
public:
    float RandomValue() override;
};

class ExpeditionService : public Object, public IExpeditionService, public persistence::ISavableOf<ExpeditionSave> {
public:
    int TotalSuccessExpedition() const override { return _save.TotalSuccessExpedition; }
    const std::vector<ExpeditionPtr>& AllExpeditions() const override { return _expeditions; }
    void Initialize() override;
    std::vector<ExpeditionPtr> GetExpeditions() const override;
    void ClaimRewards(IExpedition& expedition) override;
    void AbortFailedExpedition(IExpedition& expedition) override;
    void RetryFailedExpedition(IExpedition& expedition) override;
    void ResetAllExpeditionsProgress() override;
    void DisplayAllExpeditions() override;

    std::string SaveKey() const override { return kExpeditionSaveKey; }
    void SaveData() override;
    bool LoadSave() override;
    void SetDefaultValues() override { _save = ExpeditionSave(); }

    const ExpeditionSave& Save() const { return _save; }

private:
    void OnInjected() override;
    void OnReleased() override;
    void OnFocus(bool hasFocus);
    void OnPause(bool paused);
    void OnQuit();
    // A launch, with the crew it sends away, an outcome, a claim or a time cut lands with what it paid or cost, in its
    // frame. Crew seated before a launch are not kept by any restart, so their seats are saved with the launch.
    void SaveAtEndOfFrame();
    void NoteTimeLeft(const IExpedition& expedition);

    void ExpeditionStatusChanged(IExpedition& expedition);
    EExpeditionStatusType GetConditionBasedExpeditionStatus(const IExpedition& expedition) const;
    void TryRefreshActiveExpeditionList();
    // Fills that many places of the board: from the next group where it `turns`, else from the group that it shows;
    // `putAway` are those that the turn put away.
    void ActivateNextExpeditionGroup(int places, bool turns, const std::vector<const IExpedition*>& putAway = {});
    // What the debug reset and show-all do first: every run's crew home, every place of the board given up, and the
    // offset at the first group.
    void ClearTheBoard();
    void AppendExpeditionReward(const IExpedition& expedition, const ExpeditionRewardData& reward);
    void ReturnCrewsToStation(const IExpedition& expedition);
    // Those `held` are away on a run that no config at hand has.
    void ReturnStrandedCrew(std::vector<std::string> held);
    void RelayRunsEndedWhileClosed(const std::vector<ExpeditionPtr>& ended);
    const ExpeditionData& ConfigOf(const IExpedition& expedition) const;
    // `unnamed` are those away whom no run's crew ids name; a run that lost members of its crew takes its seats'
    // worth of them.
    ExpeditionPtr Restore(const ExpeditionData& config, std::shared_ptr<ExpeditionSaveData>& record,
                          std::vector<ExpeditionPtr>& endedWhileClosed, std::vector<crew::CrewMemberPtr>& unnamed);
    // The members that the record's crew ids name, in its order; none for an id that names none.
    std::vector<crew::CrewMemberPtr> NamedCrew(const ExpeditionSaveData& record) const;
    std::vector<crew::CrewMemberPtr> AwayOnNoNamedRun() const;
    // Of the members that a run's ids name, leaves out those whom the crew's save has on the station, and those named
    // again, by this run or one restored before it; tells whether it left out any.
    bool KeepInOnePlace(const ExpeditionData& config, std::vector<crew::CrewMemberPtr>& members) const;
    void SeatUnnamed(const ExpeditionData& config, const ExpeditionSaveData& record,
                     std::vector<crew::CrewMemberPtr>& members, std::vector<crew::CrewMemberPtr>& unnamed) const;
    // The idle ones whose status told nothing, by the board.
    void TellIdleStatuses();
    bool IsKeptForItsRun(const IExpedition& expedition) const;
    // Whether the expedition at that place of the list holds a place on the board.
    bool OnBoard(size_t index) const;
    // Of each place of the list, whether the board offers it.
    std::vector<bool> Offered() const;
    // The places on the board of those before `end` in the list.
    int PlacesOnBoard(int end) const;
    // The records on the board, when saved or since, of expeditions that the config in use lacks and that no run
    // shows: each holds its place on the board until the board turns, and that of a run for good.
    std::vector<std::shared_ptr<ExpeditionSaveData>> HeldPlaces() const;
    // Whether the configured expedition at that index is in the group that the board showed when last saved.
    bool InTheShownGroup(size_t index) const;
    // Of the list's `groups` (at least one), the one that the saved offset names, which a turn opens next, and the one
    // before it, which the board shows.
    int NextGroup(int groups) const;
    int ShownGroup(int groups) const;

    Inject<sdk::IExpeditionAnalyticsServiceProvider> _analytics{this};
    Inject<IExpeditionGlobalRepository> _globalRepository{this};
    Inject<IExpeditionsRepository> _repository{this};
    Inject<crew::CrewStation> _crewStation{this};
    Inject<crew::CrewService> _crewService{this};
    Inject<crew::ICrewProgressionManager> _progression{this};
    Inject<IExpeditionOddsProvider> _odds{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<resources::IStationResourceManager> _resourceManager{this};
    Inject<resources::IStationResourceStorage> _resourceStorage{this};
    Inject<persistence::ISaveService> _saveService{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<framework::PostInstallersSignal> _booted{this};
    InjectOptional<meta::IOfflineTimeManager> _offlineTime{this};

    // Those of the config in use, in its order, then those restored for a run under way that it lacks, which no group
    // takes and which are offered no more once their run has ended.
    std::vector<ExpeditionPtr> _expeditions;
    int _configured = 0;
    int _groupSize = 0;
    ExpeditionSave _save;
    bool _inFocus = true;
    // The time cuts of each expedition that the save holds: their count and the time that they took off. The count
    // stays at its top, so a cut there is told by the time.
    std::map<std::string, std::pair<int, TimeSpan>> _timeCuts;
};

}  // namespace orbika::expeditions
