/*
 * Gives the tests of the meta features a context in which the surrounding services are fakes. The
 * fixture's constructor installs the windows and the fakes and keeps a pointer to each, so a test
 * sets answers before or after booting and later reads what was recorded. Money runs through three
 * of them: the helper changes a currency held by the wallet, and the currency tells its listeners.
 * Calls that a fake cannot answer sensibly throw, while those of no interest do nothing or return
 * a fixed value.
 */
#pragma once

#include "balance/api/currencies.h"
#include "balance/api/income_service.h"
#include "persistence/api/network_service.h"
#include "rendering/api/guide.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/station_analytics.h"
#include "station/api/global_productivity.h"
#include "support/context_test.h"
#include "support/fake_advertising.h"
#include "support/fake_tutorial_gate.h"
#include "support/fingers.h"
#include "ui/api/collect_effects.h"
#include "ui/api/toasts.h"
#include "ui/api/window_services.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/windows_installer.h"

// The services around the meta features, as fakes whose answers a test sets.
namespace orbika::test {

class FakeIncome : public Object, public balance::IIncomeService {
public:
    float Period = 60;
    // The soft currency of one period, offline and online.
    double OfflinePerPeriod = 0;
    // Answers the predicted income alone; the plain income per tick stays at 0 whatever is set
    // here.
    double PredictedPerTick = 0;

    bool IsRunning() const override { return true; }
    float WithdrawalPeriod() const override { return Period; }
    // Nodes and processors are refused and not kept, so income comes from the fields above and not
    // from what a feature registers.
    bool AddIncomeNode(const std::shared_ptr<balance::IIncomeNode>&) override { return false; }
    bool RemoveIncomeNode(const std::shared_ptr<balance::IIncomeNode>&) override { return false; }
    bool AddResourceProcessor(const std::shared_ptr<balance::AResourceProcessor>&) override { return false; }
    bool RemoveResourceProcessor(const std::shared_ptr<balance::AResourceProcessor>&) override { return false; }
    double GetResourceIncome(std::string_view) const override { return 0; }
    // The three numbers are ignored, so the answer is the same however long the player was away. A
    // currency other than the soft one earns 0.
    double GetOfflineResourceIncome(std::string_view id, float, float, float) const override {
        return id == "SoftCurrency" ? OfflinePerPeriod : 0;
    }
    double GetResourceIncomePerTick(std::string_view) const override { return 0; }
    double GetResourcePredictedIncomePerTick(std::string_view id) const override {
        return id == "SoftCurrency" ? PredictedPerTick : 0;
    }
};

// The generator and mining bonuses are fixed at 1; a test can change just the offline one.
class FakeProductivity : public Object, public station::IGlobalProductivityService {
public:
    float OfflineBonus = 1;
    float GetGeneratorProductivityBonus() const override { return 1; }
    float GetMiningProductivityBonus() const override { return 1; }
    float GetOfflineProductivityBonus() const override { return OfflineBonus; }
};

class FakeCurrency : public Object, public balance::ICurrency {
public:
    explicit FakeCurrency(std::string id) : _id(std::move(id)) {}
    const std::string& Id() const override { return _id; }
    double Amount() const override { return _amount; }
    void SetAmount(double amount) override {
        // Taken before the amount is overwritten: going from 100 to 30 reports -70.
        const double change = amount - _amount;
        _amount = amount;
        // Raised after the new amount is stored, so a listener that reads Amount sees the new
        // value. It is raised even when the change is 0, and no lower limit is applied.
        OnAmountChange.Invoke(*this, change);
    }

private:
    std::string _id;
    double _amount = 0;
};

class FakeWallet : public Object, public balance::ICurrencyBalance {
public:
    // Appends without looking for duplicates. The currency must not be null, since the lookup
    // reads the id of each entry it passes.
    void Register(std::shared_ptr<balance::ICurrency> currency) override { _currencies.push_back(currency); }
    // The first match wins, so a currency registered later under an id already present is not
    // found. An unknown id gives null. The wallet shares ownership, so the pointer stays good when
    // more currencies are registered.
    balance::ICurrency* TryGetCurrency(std::string_view id) const override {
        for (const auto& currency : _currencies) {
            if (currency->Id() == id) return currency.get();
        }
        return nullptr;
    }
    balance::ICurrency& Soft() { return GetCurrency(balance::SoftCurrency::kId); }
    balance::ICurrency& Hard() { return GetCurrency(balance::HardCurrency::kId); }

protected:
    // Lookup by C++ type is not supported here; throwing makes a test that relies on it fail
    // loudly instead of getting the wrong currency.
    balance::ICurrency& CurrencyOfClass(const std::type_info&) const override { throw std::logic_error("by id only"); }

private:
    // Both currencies exist from the start with an amount of 0, so a test can use them without
    // registering anything.
    std::vector<std::shared_ptr<balance::ICurrency>> _currencies{
        std::make_shared<FakeCurrency>(balance::SoftCurrency::kId),
        std::make_shared<FakeCurrency>(balance::HardCurrency::kId)};
};

class FakeBalanceHelper : public Object, public sdk::ICurrencyBalanceHelper {
public:
    void Accumulate(balance::ICurrency& currency, double amount, const std::string& source, const std::string&,
                    const std::string&, int, const std::string&) override {
        // Goes through SetAmount, so listeners hear of the change before the source is added to
        // the list below.
        currency.SetAmount(currency.Amount() + amount);
        Sources.push_back(source);
    }
    void Withdraw(balance::ICurrency& currency, double amount, const std::string& source, const std::string&,
                  const std::string&, int, const std::string&) override {
        // Does not check that the amount is covered: taking 25 from 10 leaves -15.
        currency.SetAmount(currency.Amount() - amount);
        Sources.push_back(source);
    }
    // Sources of earnings and spendings together, in the order of the calls.
    std::vector<std::string> Sources;
};

class FakeEconomics : public Object, public sdk::IEconomicsAnalyticsProvider {
public:
    // What is kept of one earning reported by the offline popup. The second text and the first
    // number of the call are dropped.
    struct Earn {
        std::string Type;
        uint64_t Soft;
        int HcStatus;
    };
    void OnScReceived(const std::string&, uint64_t, uint64_t, station::EModuleType, const std::string&, int,
                      const std::string&) override {}
    void OnHcReceived(const std::string&, uint64_t, uint64_t, station::EModuleType, const std::string&, int,
                      const std::string&) override {}
    void OnScSpent(const std::string&, const std::string&, uint64_t, uint64_t, const std::string&, int,
                   const std::string&) override {}
    void OnHcSpent(const std::string&, const std::string&, uint64_t, uint64_t, const std::string&, int,
                   const std::string&) override {}
    void OnOfflinePopupEarn(const std::string& type, const std::string&, uint64_t, uint64_t soft,
                            int hcStatus) override {
        // The one report that is recorded; the others are accepted and ignored.
        Earns.push_back({type, soft, hcStatus});
    }
    void OnKeysGet(const std::string&, const std::string&, const std::string&) override {}
    std::vector<Earn> Earns;
};

class FakeNetwork : public Object, public persistence::INetworkService {
public:
    // Answers the plain check and those with a callback alike, so setting it to false takes the
    // whole fake offline.
    bool Online = true;
    bool IsInternetReachable() const override { return Online; }
    // The callback runs before this returns, and the cancellation token is not looked at. The
    // callback must be set, as it is called without a check.
    void CheckInternetConnection(Callback<bool> callback, bool, CancellationToken, bool) override { callback(Online); }
    // Opens no popup when offline; the callback just gets false.
    void CheckInternetConnectionWithPopUp(Callback<bool> callback, CancellationToken) override { callback(Online); }
    bool IsInternetConnectionLostPopupOpened() const override { return false; }
    bool CheckInternetReachability(bool) override { return Online; }
};

// Keeps whether the guide is in its picture now.
class FakeGuide : public Object, public rendering::IGuideRendererProvider {
public:
    bool Shown = false;

    void Render(const rendering::GuidePresets&, Callback<> onReady) override {
        // Set before the callback, so code that runs in it already finds the guide shown. The
        // callback comes within the call and may be empty.
        Shown = true;
        if (onReady) onReady();
    }
    SceneObject& RenderManual(const Template&, float) override { throw std::logic_error("not here"); }
    void RenderOff() override { Shown = false; }
};

// A game context with windows and the fakes above. Install the feature's installers, then `Boot`.
class MetaTest : public ContextTest {
public:
    // Runs before the constructor of a derived fixture, which can therefore install its features
    // on top and add fakes of its own.
    MetaTest() {
        Install<ui::WindowsPackageInstaller, SignalsInstaller>();
        Income = &Fake<FakeIncome, balance::IIncomeService>();
        Productivity = &Fake<FakeProductivity, station::IGlobalProductivityService>();
        Wallet = &Fake<FakeWallet, balance::ICurrencyBalance>();
        Helper = &Fake<FakeBalanceHelper, sdk::ICurrencyBalanceHelper>();
        Economics = &Fake<FakeEconomics, sdk::IEconomicsAnalyticsProvider>();
        Network = &Fake<FakeNetwork, persistence::INetworkService>();
        Ads = &Fake<FakeAdvertising, sdk::IAdvertisingService>();
        Gate = &Fake<FakeTutorialGate, tutorial::ITutorialServiceProvider>();
        Guide = &Fake<FakeGuide, rendering::IGuideRendererProvider>();
    }

    // Use instead of Boot when the test needs windows: the layers are added under the root once
    // the boot is done, and frames are then stepped before the test goes on.
    void BootWithWindows() {
        Boot();
        ui::AddWindowLayers(Root());
        StepFrames();
    }

    template <class Window>
    bool IsOpen() {
        // Asks the windows model, not the scene, so an object that merely exists does not count as
        // open.
        return Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<Window>());
    }
    template <class Window>
    Window& Find() {
        // Inactive objects are searched too, so finding a window does not mean that it is open;
        // use IsOpen for that. The window must exist under the root, since the result is
        // dereferenced.
        return *Root().GetComponentInChildren<Window>(Search::IncludeInactive);
    }
    // Taps a button and lets the windows animate.
    void Press(Button& button) {
        // Raises the click event directly, so no touch or hit test is involved.
        button.OnClick.Invoke();
        StepSeconds(1);
    }

    // Set in the constructor, so answers can be changed before the first boot.
    FakeIncome* Income;
    FakeProductivity* Productivity;
    FakeWallet* Wallet;
    FakeBalanceHelper* Helper;
    FakeEconomics* Economics;
    FakeNetwork* Network;
    FakeAdvertising* Ads;
    FakeTutorialGate* Gate;
    FakeGuide* Guide;

private:
    // Binds the signals for collected currency and for notifications, so that features which ask
    // for them can be resolved in this context.
    class SignalsInstaller : public framework::Installer {
        void MapInjections(Injector& injector) override {
            injector.BindSignals<ui::CurrencyCollectSignal, ui::ShowNotificationSignal>();
        }
    };
};

}  // namespace orbika::test
