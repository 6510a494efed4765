#pragma once

#include "cheats/api/cheat_set.h"
#include "engine/data/date_time.h"
#include "engine/records/archive.h"
#include "framework/boot/installer.h"
#include "framework/utilities/reward_data.h"
#include "meta/api/vip_investor_service.h"
#include "persistence/api/save_service.h"
#include "ui/api/hud_hider.h"
#include "ui/hud/hud_widgets.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
}
namespace orbika::balance {
class IIncomeService;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::kit {
class ChunkyButton;
}
namespace orbika::persistence {
class INetworkService;
class ITimeProvider;
}  // namespace orbika::persistence
namespace orbika::sdk {
class IAdvertisingService;
class ICurrencyBalanceHelper;
}  // namespace orbika::sdk
namespace orbika::tutorial {
class ITutorialServiceProvider;
}

namespace orbika::meta {

class IOfflineTimeManager;

// The tuning of the offer, under "VIPInvestorConfig". Times are in seconds.
struct VipInvestorConfigData {
    std::vector<framework::RewardData> Rewards;
    double RewardCoefficient = 1;
    int64_t VisibleDuration = 0;
    double Cooldown = 0;
    int LimitPerSession = 0;

    void Fields(Archive& a);
};

// Under "VipInvestorService". Stamps are the time provider's seconds.
struct VIPInvestorSaveData {
    static constexpr const char* kKeySave = "VipInvestorService";

    int64_t CompleteTimestamp = 0;
    int64_t StartTimestamp = 0;
    int OffersCount = 0;
    // How long the offer that stands is shown, the config's as it was made; none where none stands, or in a record of
    // an earlier build.
    int64_t VisibleDuration = 0;

    void Fields(Archive& a);
};

class VipInvestorService : public Object,
                           public IVipInvestorService,
                           public persistence::ISavableOf<VIPInvestorSaveData> {
public:
    static constexpr double kTimeToNewGameSessionMin = 30;

    double OfferAmount() const override { return _offerAmount; }
    bool IsVipOfferActive() const override { return _isVipOfferActive; }
    void Initialize(const VipInvestorConfigData& config) override;
    void FinishBonusOffer() override;

    // Lets the next poll start an offer at once.
    void CheatsActivateBonusOffer();
    const VIPInvestorSaveData& Record() const { return _save; }

    std::string SaveKey() const override { return VIPInvestorSaveData::kKeySave; }
    void SaveData() override { _saves->Save(_save, VIPInvestorSaveData::kKeySave); }
    bool LoadSave() override { return _saves->TryToLoad(VIPInvestorSaveData::kKeySave, _save); }
    void SetDefaultValues() override;

private:
    void OnInjected() override;
    void CheckNewSession(TimeSpan away);
    void CheckCycle();
    // A new offer counts against the session's limit; the one that stood when the game stopped was counted as it began.
    void StartOffer(int64_t start, bool isNew);
    // How long the offer that stands is shown: the length that it was made with, which a published one bounds for the
    // offers to come only.
    int64_t OfferLength() const;
    Routine Poll();

    Inject<persistence::ISaveService> _saves{this};
    Inject<persistence::ITimeProvider> _time{this};
    Inject<framework::ICoroutineProvider> _coroutines{this};
    Inject<persistence::INetworkService> _network{this};
    Inject<balance::IIncomeService> _income{this};
    Inject<IOfflineTimeManager> _offlineTime{this};
    Inject<tutorial::ITutorialServiceProvider> _tutorial{this};

    double _offerAmount = 0;
    bool _isVipOfferActive = false;
    std::optional<VipInvestorConfigData> _config;
    // The length of a standing offer whose record tells none.
    int64_t _untoldLength = 0;
    VIPInvestorSaveData _save;
    RoutineHandle _poll;
};

// The offer: soft currency for a video.
class VipInvestorPopup : public ui::BaseAnimatedWindow {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> WatchButton;
        Ref<Text> RewardText;
    };

    explicit VipInvestorPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnWatch();
    void Claim(double amount, int opening);

    Inject<persistence::INetworkService> _network{this};
    Inject<sdk::IAdvertisingService> _ads{this};
    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<IVipInvestorService> _vip{this};

    Widgets _widgets;
    // Counts the openings, so that a video which ends after a later one has begun leaves that one alone.
    int _opening = 0;
};

// The HUD's investor button, shown while an offer runs.
class VipInvestorButtonView : public View, public ui::IHUDHiderDataSource {
public:
    VipInvestorButtonView(Ref<Button> button, Ref<ui::IHUDHider> hider) : _button(button), _hider(hider) {}
    bool CanShow() const override { return _vip->IsVipOfferActive(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnOfferChanged();

    Inject<IVipInvestorService> _vip{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<sdk::IAdvertisingService> _ads{this};
    InjectOptional<ui::OpenWindowSignal> _openWindow{this};

    Ref<Button> _button;
    Ref<ui::IHUDHider> _hider;
};

// The console's page of the investor.
class VipInvestorCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "VIP Investor", .Context = cheats::kGameContext}; }

private:
    void Declare() override;

    Inject<IVipInvestorService> _vip{this};
};

class VipInvestorInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

void AddVipButton(Ui column);
void RegisterVipInvestorContent();

}  // namespace orbika::meta
