/*
 * Joins all the event facets into one provider, binds it under their interfaces and prepares it
 * during the boot. Whatever facet builds an event, it ends in the provider's SendEvent, which
 * posts it to the current world and later passes it to the core analytics service. The boot
 * commands connect the provider to that service, connect the balance helper to the economics
 * events and report the installation id on a first launch.
 */
#include "sdk/events/orbika_analytics_installer.h"

#include "engine/core/world.h"
#include "framework/services/analytics.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "sdk/api/analytics_loading_data.h"
#include "sdk/events/application_events.h"
#include "sdk/events/balance_helper.h"
#include "sdk/events/crew_events.h"
#include "sdk/events/economy_events.h"
#include "sdk/events/progress_events.h"
#include "sdk/events/station_events.h"

namespace orbika::sdk {

// All the facets in one object, which hands their events to the core analytics service in a later frame.
class AnalyticsServiceProvider : public Object,
                                 public BuildingEvents,
                                 public MiningEvents,
                                 public FireEvents,
                                 public CurrencyEvents,
                                 public ResourceEvents,
                                 public CrewEvents,
                                 public ExpeditionEvents,
                                 public MissionEvents,
                                 public TutorialEvents,
                                 public MenuEvents,
                                 public ApplicationEvents {
public:
    void Initialize(framework::IAnalyticsService& analytics) { _analytics = analytics; }

    // The one override that serves the facets combined in this class. The delay is in
    // milliseconds.
    void SendEvent(const std::string& eventName, framework::EventParameters eventParams, int delay) override {
        constexpr double kMillisecondsPerSecond = 1000;
        // An event without a name is refused at once, before anything is posted.
        if (eventName.empty()) return Log::Error("The event name cannot be null");

        // The posted work runs after this call has returned, so it owns its data: the name is
        // copied and the parameters are moved in.
        auto send = [this, eventName, parameters = std::move(eventParams)] {
            // The service is checked when the work runs and not when the event is sent. An event
            // sent before Initialize therefore still gets through if the service has been set by
            // then; otherwise it is logged and dropped.
            if (!_analytics) return Log::Error("The event {} is lost: there is no analytics service yet", eventName);
            _analytics->TrackEvent(eventName, parameters, std::nullopt);
        };
        // A negative delay counts as zero. The divisor is a double, so fractions survive: 1500
        // gives 1.5 seconds and 250 gives 0.25, where an integer division would give 0.
        World::Current().Post({this, std::move(send)}, std::max(delay, 0) / kMillisecondsPerSecond);
    }

private:
    // Empty until Initialize has run.
    Ref<framework::IAnalyticsService> _analytics;
};

class OrbikaAnalyticsInitializationCommand : public Command {
    void Execute() override {
        Log::Info("Begin The Initialize Orbika Analytics Provider Command");
        // Initialize belongs to the concrete class and not to the injected interface. That
        // interface is a virtual base, from which static_cast cannot go down to the class. If
        // another implementation is bound, the cast gives null and the step is skipped.
        if (auto* provider = dynamic_cast<AnalyticsServiceProvider*>(_provider.Get()))
            provider->Initialize(*_analytics);
        Log::Info("Finish The Initialize Orbika Analytics Provider Command");
    }

    Inject<framework::IAnalyticsService> _analytics{this};
    Inject<IAnalyticsServiceProvider> _provider{this};
};

class OrbikaAnalyticsBalanceHelperInitializationCommand : public Command {
    void Execute() override {
        Log::Info("Begin The Initialize Orbika Analytics Balance Helper Command");
        // The helper receives the economics interface, which MapInjections binds to the provider.
        // A helper of another type is left as it is.
        if (auto* helper = dynamic_cast<BalanceHelper*>(_helper.Get())) helper->Initialize(*_economics);
        Log::Info("Finish The Initialize Orbika Analytics Balance Helper Command");
    }

    Inject<IEconomicsAnalyticsProvider> _economics{this};
    Inject<IBalanceHelper> _helper{this};
};

// The boot does not wait for the installation id.
class OrbikaAnalyticsSendIdfvCommand : public Command {
    using InstallationId = std::optional<std::string>;

    void Execute() override {
        // Only a recorded false ends the command here. An empty answer counts as a first launch,
        // just like true.
        if (!AnalyticsLoadingData::IsFirstLaunch().value_or(true)) return;
        // The id arrives through the callback, so Send does the reporting and Execute only starts
        // the request.
        CurrentHost().Services().App.FetchInstallationId(
            Callback<InstallationId>{this, &OrbikaAnalyticsSendIdfvCommand::Send});
    }

    void Send(const InstallationId& id) {
        // Without an id nothing is reported, not even the device id.
        if (id) _analytics->OnFirstAppLaunch(CurrentHost().Device().UniqueId, *id);
    }

    Inject<ICommonAnalyticsServiceProvider> _analytics{this};
};

std::vector<CommandType> OrbikaAnalyticsInstaller::BootSequenceCommands() const {
    // The provider's setup is listed first, ahead of the commands that hand it on or report
    // through it.
    return CommandTypes<OrbikaAnalyticsInitializationCommand, OrbikaAnalyticsBalanceHelperInitializationCommand,
                        OrbikaAnalyticsSendIdfvCommand>();
}

void OrbikaAnalyticsInstaller::MapInjections(Injector& injector) {
    // The interfaces are bound together to one shared provider, so a single Initialize is enough
    // for all of them. A new facet interface has to be added to this list as well as to the class.
    injector.BindSingleton<
        AnalyticsServiceProvider, IAnalyticsServiceProvider, IBuildingAnalyticsServiceProvider,
        ICrewAnalyticsServiceProvider, IEconomicsAnalyticsProvider, IMiningAnalyticsServiceProvider,
        IShuttleAnalyticsServiceProvider, INavigationAnalyticsServiceProvider, IResourcesAnalyticsServiceProvider,
        ITutorialAnalyticsServiceProvider, IMissionAnalyticsServiceProvider, ICriticalEventAnalyticsServiceProvider,
        ICapsuleAnalyticsServiceProvider, IPushNotificationAnalyticsServiceProvider, ILoadingAnalyticsServiceProvider,
        IShopAnalyticsServiceProvider, ICommonAnalyticsServiceProvider, IExpeditionAnalyticsServiceProvider>(
        Scope::Shared);
    // Bound in the same way, so its three interfaces share one helper.
    injector.BindSingleton<BalanceHelper, IBalanceHelper, ICurrencyBalanceHelper, IUpgradeBalanceHelper>(Scope::Shared);
}

}  // namespace orbika::sdk
