#pragma once

#include "crew/api/crew_cycle.h"
#include "critical_events/api/crit_event_module.h"
#include "critical_events/api/critical_event_helper.h"
#include "critical_events/popups/fire_popups.h"
#include "critical_events/service/crit_event_service.h"
#include "critical_events/views/fire_view.h"
#include "engine/scene/scene.h"
#include "support/station_test.h"

namespace orbika::test {

// The whole game, with a fire to start, watch and put out.
class FireTest : public StationTest {
public:
    using ACritEventService = critical_events::ACritEventService;
    using CritEventModulePtr = critical_events::CritEventModulePtr;

    ACritEventService& Service() { return Get<ACritEventService>(); }
    CritEventModulePtr ModuleOf(station::EModuleType type) {
        return Get<critical_events::CritEventStation>().GetModule(type, 0);
    }

    // As the start rule would, in the Work phase.
    void SetPhase(crew::ECrewMemberCyclePhase phase) {
        Get<crew::ICrewCycleManager>().SetPhase(phase);
        StepFrames(2);
    }
    void StartFire(station::EModuleType type = station::EModuleType::PowerModule) {
        SetPhase(crew::ECrewMemberCyclePhase::Work);
        Get<critical_events::CritEventFireStartSignal>().Dispatch({ModuleOf(type)});
        Get<critical_events::CriticalEventStartSignal>().Dispatch();
    }

    template <class Window>
    Ref<Window> OpenWindow() {
        return FindComponent<Window>();
    }
    template <class Window>
    bool WaitForWindow(double seconds = 20) {
        if (!StepUntil([this] { return static_cast<bool>(OpenWindow<Window>()); }, seconds)) return false;
        // Until its show has ended, nothing closes it.
        StepSeconds(1);
        return static_cast<bool>(OpenWindow<Window>());
    }
    // Taps its close button, and lets it go.
    template <class Window>
    void Close() {
        OpenWindow<Window>()->CloseButton->OnClick.Invoke();
        StepSeconds(1);
    }

    std::vector<Ref<critical_events::FireExtinguisher>> Pickups() {
        std::vector<Ref<critical_events::FireExtinguisher>> pickups;
        for (const auto& pickup : FindComponents<critical_events::FireExtinguisher>()) {
            if (!pickup->IsCollected()) pickups.push_back(pickup);
        }
        return pickups;
    }
    void CollectAll() {
        for (const auto& pickup : Pickups()) pickup->Collect();
    }
    // Starts a fire, closes its alert and puts it out; false if a popup of the way did not come.
    bool WinFire(station::EModuleType type = station::EModuleType::PowerModule) {
        StartFire(type);
        if (!WaitForWindow<critical_events::FireStationPopup>(4)) return false;
        Close<critical_events::FireStationPopup>();
        CollectAll();
        return WaitForWindow<critical_events::CritEventSuccessPopup>(5);
    }
    // Starts a fire, closes its alert and lets it burn out; false if a popup of the way did not come.
    bool LoseFire(station::EModuleType type = station::EModuleType::PowerModule) {
        StartFire(type);
        if (!WaitForWindow<critical_events::FireStationPopup>(4)) return false;
        Close<critical_events::FireStationPopup>();
        StepSeconds(Service().Config.TimeDuration);
        return WaitForWindow<critical_events::CritEventFailPopup>(Service().Config.FailFinisherDelay +
                                                                  Service().Config.FailUiDisplayDelay + 2);
    }
};

}  // namespace orbika::test
