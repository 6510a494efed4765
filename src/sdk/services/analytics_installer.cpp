/*
 * Puts a shared service between the code that tracks events and the analytics adapter, so that
 * callers need not know whether an adapter is bound.
 */
#include "sdk/services/analytics_installer.h"

#include "framework/services/analytics.h"

namespace orbika::sdk {

// Forwards every call to the adapter, and drops it when there is none.
class AnalyticsService : public Object, public framework::IAnalyticsService {
    void TrackEvent(const std::string& eventName, const framework::EventParameters& eventParameters,
                    const std::optional<std::string>& specificNetwork) override {
        // The network is passed on as given, even when it is empty; no choice of network is made
        // here.
        if (_adapter) _adapter->TrackEvent(eventName, eventParameters, specificNetwork);
    }
    void TrackLevelAchieved(int levelId) override {
        if (_adapter) _adapter->TrackLevelAchieved(levelId);
    }
    void TrackUnitUnlocked(int unitId) override {
        if (_adapter) _adapter->TrackUnitUnlocked(unitId);
    }
    void TrackBonusDisplayed(const std::string& bonusId) override {
        if (_adapter) _adapter->TrackBonusDisplayed(bonusId);
    }
    void TrackBonusClicked(const std::string& bonusId) override {
        if (_adapter) _adapter->TrackBonusClicked(bonusId);
    }

    // Optional, so it may be null: a new tracking method needs the same check as the others before
    // it forwards.
    InjectOptional<framework::IAnalyticsAdapter> _adapter{this};
};

void AnalyticsInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<AnalyticsService, framework::IAnalyticsService>(Scope::Shared);
}

}  // namespace orbika::sdk
