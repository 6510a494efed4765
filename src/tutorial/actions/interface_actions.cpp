// Steps that act on the interface, the builder and the camera's following, and that report the tutorial's funnel.
#include <cmath>
#include <limits>

#include "balance/api/income_generator_view.h"
#include "camera/api/camera_controller.h"
#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/scene/scene.h"
#include "engine/steps/step_registry.h"
#include "framework/providers/coroutine_provider.h"
#include "module_window/api/window_control.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/tutorial_analytics.h"
#include "station/api/builder_mediator.h"
#include "station/api/input_handler.h"
#include "station/api/module_type.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/rect_extensions.h"
#include "tutorial/views/element_views.h"
#include "ui/api/scrollable_view.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"
#include "ui/windows/services/window_queues.h"
#include "ui/windows/window.h"

namespace orbika::tutorial {
namespace {

// Carries out single commands of a tutorial on windows, module taps, income knobs, the camera and
// the builder, and measures how long tutorials and their steps take. The steps reach their targets
// through injected services, markers or a scene lookup, and mostly do their work in OnEnter.
// Optional targets are tested, and a missing one leaves the step without effect. The funnel steps
// work in pairs through the preferences: a start step stores a time, and the finish step with the
// same name and id takes it out again.
constexpr int kAnyIndex = std::numeric_limits<int>::min();

// Gives null when the scene has no such component, so callers test the result before they use it.
template <class T>
Ref<T> FirstActive() {
    return FindComponent<T>();
}

// The layers whose queues IsWindowInQueue searches. Windows already open are looked up through the
// registered layers instead, so this list does not limit them.
constexpr ui::WindowLayers kQueuedLayers[] = {ui::WindowLayers::Popup, ui::WindowLayers::NotificationPopUp,
                                              ui::WindowLayers::PopupOverlay, ui::WindowLayers::TopBar};

}  // namespace

// Which module windows a tap may open

class AllowExactModuleSelection : public StepAction {
    void Fields(Archive& archive) override {
        archive("ModuleType", _moduleType);
        archive("ModuleIndex", _moduleIndex);
    }

    // With its default fields this makes the same call as AllowModuleSelection. Data for one
    // module must set the type, and the index too if just one of them may open.
    void OnEnter() override {
        if (_control) _control->AllowWindowOpen(_moduleType, _moduleIndex);
        Finish();
    }

    InjectOptional<module_window::IWindowControl> _control{this};
    station::EModuleType _moduleType = station::EModuleType::None;
    // The smallest int stands for no particular index, so 0 and other ordinary indexes keep their
    // own meaning.
    int _moduleIndex = kAnyIndex;
};

// Passes the type None together with kAnyIndex, which lifts the limit to one module.
class AllowModuleSelection : public StepAction {
    void OnEnter() override {
        if (_control) _control->AllowWindowOpen(station::EModuleType::None, kAnyIndex);
        Finish();
    }

    InjectOptional<module_window::IWindowControl> _control{this};
};

class DenyModuleSelection : public StepAction {
    void OnEnter() override {
        if (_control) _control->DenyWindowOpen();
        Finish();
    }

    InjectOptional<module_window::IWindowControl> _control{this};
};

// Closing windows by layer. None of them finishes.
template <ui::WindowLayers kLayer>
class CloseLayerAction : public StepAction {
    // The layer is fixed by the template argument, so there is nothing to archive.
    void OnEnter() override { _close->Dispatch(kLayer); }

    Inject<ui::CloseWindowSignal> _close{this};
};

// These are classes of their own and not aliases, so each is a separate type to register.
class CloseAllNotificationAction : public CloseLayerAction<ui::WindowLayers::NotificationPopUp> {};
class CloseAllPopUpAction : public CloseLayerAction<ui::WindowLayers::Popup> {};
class CloseAllWindowTypesAction : public CloseLayerAction<ui::WindowLayers::All> {};

// Whether a window of that class is open, or waits to open.
class IsWindowInQueue : public StepAction {
    void Fields(Archive& archive) override {
        archive("WindowTypeString", _windowTypeString);
        archive("FinishEventYes", _finishEventYes);
        archive("FinishEventNo", _finishEventNo);
    }

    // Answers at once, in the frame of entry. Both events default to kFinishedEvent, so the data
    // must change at least one of them for the answer to matter.
    void OnEnter() override { SendEvent(IsPresent() ? _finishEventYes : _finishEventNo); }

    // Looks through the waiting requests first and then the open windows, and stops at the first
    // match. The class name must match exactly, including case.
    bool IsPresent() const {
        for (const ui::WindowLayers layer : kQueuedLayers) {
            for (const auto& request : _queues->GetWindowsFromQueue(layer)) {
                // Queue entries can be null, so the entry is tested before its type is read.
                if (request && request->Type.Name() == _windowTypeString) return true;
            }
        }
        for (const ui::WindowLayers layer : _windows->GetWindowRegisterKeys()) {
            const Ref<ui::IBaseWindow> window = _windows->GetOpenWindows(layer);
            // A registered layer need not have a window open, hence the test for null.
            if (window && window->WindowType().Name() == _windowTypeString) return true;
        }
        return false;
    }

    Inject<ui::IWindowQueueService> _queues{this};
    Inject<ui::IWindowsModel> _windows{this};
    std::string _windowTypeString;
    std::string _finishEventYes = kFinishedEvent;
    std::string _finishEventNo = kFinishedEvent;
};

// The collect knob of an income generator. None of these finishes.

class KnobAction : public StepAction {
protected:
    void Fields(Archive& archive) override { archive("KnobTag", _knobTag); }

protected:
    // Collects the generators anew at each call, so knobs that appeared or went since the last
    // step are accounted for. Marked objects without a generator view are left out, and the list
    // may be empty.
    std::vector<Ref<balance::IncomeGeneratorView>> Knobs() const {
        std::vector<Ref<balance::IncomeGeneratorView>> knobs;
        for (const auto& marker : MarkersTagged(_knobTag)) {
            if (const auto knob = marker->GetObject().GetComponent<balance::IncomeGeneratorView>())
                knobs.push_back(knob);
        }
        return knobs;
    }

    std::string _knobTag = "SCGenerator";
};

class HideSoftCurrencyKnobView : public KnobAction {
    void OnEnter() override {
        for (const auto& knob : Knobs()) knob->TutorialHideKnob();
    }
};

class ResetSoftCurrencyKnobView : public KnobAction {
    void OnEnter() override {
        for (const auto& knob : Knobs()) knob->TutorialReturnToNormalValues();
    }
};

// Readies a stack at once on the first knob, or fills each knob over the given time, one tick a second.
class ShowSoftCurrencyKnobView : public KnobAction {
    void Fields(Archive& archive) override {
        // Keeps the knob's tag in the archive next to the two fields added here.
        KnobAction::Fields(archive);
        archive("NodeWorkTime", _nodeWorkTime);
        archive("StackSize", _stackSize);
    }

    void OnEnter() override {
        for (const auto& knob : Knobs()) {
            // True for zero, for negative times and for the smallest positive float, so the
            // default of 0 takes the instant way.
            if (_nodeWorkTime <= std::numeric_limits<float>::denorm_min()) {
                knob->ForceShowKnob();
                // The sign of the size is dropped: -50 readies a stack of 50.
                knob->TutorialGenerateStack(std::abs(_stackSize));
                knob->TutorialResumeGeneration();
                return;
            }
            // Starts one routine for each knob. They run side by side, and OnEnter does not wait
            // for them.
            _routines->StartCoroutine(Fill(knob, _nodeWorkTime, std::abs(_stackSize)));
        }
    }

    // Static, with its arguments taken by value, because the routine runs on after OnEnter has
    // returned: it holds its own copies and does not touch the action's fields.
    static Routine Fill(Ref<balance::IncomeGeneratorView> knob, float workTime, float amount) {
        knob->ForceShowKnob();
        knob->TutorialSetNodeWorkTime(workTime);
        knob->TutorialGenerateAmountForTime(amount);
        knob->TutorialResumeGeneration();
        // Ticks at 0, 1, 2 and so on while the count is below the work time: 3 seconds give three
        // ticks, and 2.5 seconds also give three.
        for (int ticks = 0; workTime > static_cast<float>(ticks); ++ticks) {
            // The knob may have been destroyed during the wait, so it is tested again in each
            // round before use.
            if (!knob) co_return;
            // Shown again at each tick, in case something hid the knob during the wait.
            knob->ForceShowKnob();
            knob->TickNode();
            co_await WaitSeconds(1);
        }
    }

    Inject<framework::ICoroutineProvider> _routines{this};
    float _nodeWorkTime = 0;
    float _stackSize = 0;
};

// Turns the first paged view on screen to a page.
class TutorialScrollToElementIndexAction : public StepAction {
    void Fields(Archive& archive) override { archive("ScrollPageIndex", _scrollPageIndex); }

    void OnEnter() override {
        // Without such a view the page stays as it is, and the step still finishes.
        if (const auto view = FirstActive<ui::IScrollableView>()) view->SnapToPage(_scrollPageIndex);
        Finish();
    }

    int _scrollPageIndex = 0;
};

// The camera following a marked object

class CameraFollowTargetAction : public StepAction {
protected:
    void Fields(Archive& archive) override {
        archive("ZoomValue", _zoomValue);
        archive("targetId", _targetId);
    }

    void OnEnter() override {
        // Tests the camera as well as the target, so Follow and its override can use _camera
        // without a test of their own.
        if (const Ref<SceneObject> target = ActiveTarget(); target && _camera) Follow(*target);
        Finish();
    }

protected:
    // The one part that a derived action replaces; finding the target and finishing stay in
    // OnEnter.
    virtual void Follow(SceneObject& target) { _camera->FollowTarget(&target, _zoomValue); }

    // Several objects may share the tag. Those inactive in the hierarchy are passed over and the
    // first active one is taken; null means there is none.
    Ref<SceneObject> ActiveTarget() const {
        for (const auto& marker : MarkersTagged(_targetId)) {
            if (marker->GetObject().IsActiveInHierarchy()) return &marker->GetObject();
        }
        return nullptr;
    }

    InjectOptional<camera::ICameraController> _camera{this};
    float _zoomValue = 0;
    std::string _targetId;
};

class CameraFollowTargetInRespectOfTimeAction : public CameraFollowTargetAction {
    void Fields(Archive& archive) override {
        CameraFollowTargetAction::Fields(archive);
        archive("TimeDurationValue", _timeDurationValue);
    }

    // Here the duration comes before the zoom. Both are floats, so swapping them would compile
    // without complaint.
    void Follow(SceneObject& target) override { _camera->FollowTarget(&target, _timeDurationValue, _zoomValue); }

    float _timeDurationValue = 0.1f;
};

// The builder

class ChangeStationConfiguratorStateToIdle : public StepAction {
    void OnEnter() override {
        // The builder is looked up on entry and not injected, so it need not exist when the
        // tutorial is set up.
        if (const auto builder = FirstActive<station::IBuilderMediator>()) builder->SetAsIdle();
        Finish();
    }
};

class TutorialSkipConstructionAction : public StepAction {
    void OnEnter() override {
        if (const auto builder = FirstActive<station::IBuilderMediator>()) builder->OnSpeedUp();
        Finish();
    }
};

class HoldConstructionInput : public StepAction {
    void OnEnter() override {
        // The hold outlasts this step, which finishes at once and has no OnExit.
        // ReleaseConstructionInput is the step that gives control back.
        if (const auto input = FirstActive<station::IInputHandler>()) input->HoldControl();
        Finish();
    }
};

class ReleaseConstructionInput : public StepAction {
    void OnEnter() override {
        if (const auto input = FirstActive<station::IInputHandler>()) input->ReleaseControl();
        Finish();
    }
};

// The funnel. A step's start time is kept in the preferences under "NAME_ID", the tutorial's under "NAME".

namespace {

platform::Preferences& Prefs() { return CurrentHost().Preferences(); }
// Start and finish steps must both read this clock, since their readings are subtracted from each
// other.
float Now() { return Time::SinceSceneLoad(); }

// Stored at 12 and taken at 20 gives 8. With nothing stored the start counts as 0, so the result
// is the present reading. The absolute value keeps it from being negative when the stored reading
// is the larger one.
float TakeElapsed(const std::string& key) {
    const float elapsed = std::abs(Now() - Prefs().GetFloat(key, 0));
    // Removes the start time, so it can be taken once; a second finish with the same key would not
    // find it.
    Prefs().DeleteKey(key);
    return elapsed;
}

}  // namespace

class SendTutorialStepAnalyticsEventAction : public StepAction {
protected:
    void Fields(Archive& archive) override {
        archive("TutorialName", _tutorialName);
        archive("TutorialFirstStepName", _tutorialFirstStepName);
        archive("TutorialStepId", _tutorialStepId);
    }

protected:
    void OnEnter() override {
        if (_analytics) _analytics->OnTutorialStepStart(_tutorialName, _tutorialFirstStepName, _tutorialStepId);
        // The name "Intro" with step 3 gives the key "Intro_3". The finish step builds its key the
        // same way, so name and id must agree in both. The time is stored even when there is no
        // analytics provider.
        Prefs().SetFloat(_tutorialName + "_" + std::to_string(_tutorialStepId), Now());
        Finish();
    }

    InjectOptional<sdk::ITutorialAnalyticsServiceProvider> _analytics{this};
    std::string _tutorialName;
    std::string _tutorialFirstStepName;
    int _tutorialStepId = 0;
};

class StartTutorialEventAction : public SendTutorialStepAnalyticsEventAction {
    void Fields(Archive& archive) override {
        SendTutorialStepAnalyticsEventAction::Fields(archive);
        archive("TutorialNumberOfSteps", _tutorialNumberOfSteps);
    }

    // Reports the start of the tutorial and then, through the base, that of its first step. The
    // base also calls Finish, so its call has to stay last and Finish is not repeated here.
    void OnEnter() override {
        if (_analytics) {
            _analytics->OnTutorialStart(_tutorialName, _tutorialFirstStepName, _tutorialStepId, _tutorialNumberOfSteps);
        }
        // The bare name is the key for the whole tutorial, apart from the step's key that the base
        // writes, so the two times do not overwrite each other.
        Prefs().SetFloat(_tutorialName, Now());
        SendTutorialStepAnalyticsEventAction::OnEnter();
    }

    int _tutorialNumberOfSteps = 1;
};

class FinishTutorialStepEventAction : public StepAction {
protected:
    void Fields(Archive& archive) override {
        archive("TutorialName", _tutorialName);
        archive("TutorialStepName", _tutorialStepName);
        archive("TutorialStepId", _tutorialStepId);
    }

protected:
    void OnEnter() override {
        // Taken before the provider is tested, so the stored time is removed even when nothing is
        // reported.
        const float elapsed = TakeElapsed(_tutorialName + "_" + std::to_string(_tutorialStepId));
        if (_analytics) _analytics->OnTutorialStepEnd(_tutorialName, _tutorialStepName, _tutorialStepId, elapsed);
        Finish();
    }

    InjectOptional<sdk::ITutorialAnalyticsServiceProvider> _analytics{this};
    std::string _tutorialName;
    std::string _tutorialStepName;
    int _tutorialStepId = 0;
};

class FinishTutorialEventAction : public FinishTutorialStepEventAction {
    void Fields(Archive& archive) override {
        FinishTutorialStepEventAction::Fields(archive);
        archive("TutorialNumberOfSteps", _tutorialNumberOfSteps);
    }

    // Takes the tutorial's time under the bare name and reports the end of the tutorial. The base
    // then takes the step's own time, reports the end of that step and finishes.
    void OnEnter() override {
        const float elapsed = TakeElapsed(_tutorialName);
        if (_analytics) {
            _analytics->OnTutorialEnd(_tutorialName, _tutorialStepName, _tutorialStepId, _tutorialNumberOfSteps,
                                      elapsed);
        }
        FinishTutorialStepEventAction::OnEnter();
    }

    int _tutorialNumberOfSteps = 1;
};

// Waits for a signal named by its class and sends the event named `FinishEventString`. One that cannot find its
// signal stays in its state.
class WaitForSignalEventHandler : public SignalAction {
    void Fields(Archive& archive) override {
        SignalAction::Fields(archive);
        archive("FinishEventString", _finishEventString);
    }

    // Each of the failed checks logs a warning and returns without Finish, which is what keeps the
    // action in its state.
    void OnEnter() override {
        if (!HasChoices()) return _logger->PrintLog("Signal array is empty", LogType::Warning);
        if (!ChosenType()) return _logger->PrintLog("Signal type is null", LogType::Warning);
        _signal = ChosenSignal();
        if (_signal) _signal->AddOnce(this, &WaitForSignalEventHandler::OnSignal);
    }

    void OnSignal() {
        // The named event goes out before Finish, so the machine hears of it ahead of the ordinary
        // end of the action.
        SendEvent(_finishEventString);
        Finish();
    }

    Inject<framework::ILoggerService> _logger{this};
    std::string _finishEventString = "Event Name";
    Signal<>* _signal = nullptr;
};

// The game's own frame, round the first marked element that lies wholly on screen.
namespace ui_actions {

class ShowUiHighlighter : public BaseTutorialAction {
    void Fields(Archive& archive) override {
        archive("ElemetTag", _elemetTag);
        archive("OutlineSize", _outlineSize);
        archive("RenderOrder", _renderOrder);
        archive("Offset", _offset);
        archive("SlicedPixelPerUnit", _slicedPixelPerUnit);
    }

    void OnEnter() override {
        RectTransform* rect = nullptr;
        for (const Ref<PointerMarkerView>& marker : _markers->GetMarkers(_elemetTag)) {
            // Both the marker and its rect can be null; neither may reach the visibility test,
            // which dereferences the rect.
            if (!marker) continue;
            rect = RectTransform::Find(marker->GetObject());
            if (rect && IsVisibleOnScreen(*rect)) break;
        }
        // The view is set up before the rect is tested, but it is shown and given its measures
        // only when there is a rect to frame.
        if (Ref<elements::TutorialUiHighlighterView> view; TrySetupComponent(view) && rect) {
            view->Show();
            view->Initialize({.position = GetWorldPosition(*rect),
                              .viewSize = rect->SizeDelta(),
                              .overlapSize = _outlineSize,
                              .offset = _offset,
                              .pixelPerUnit = _slicedPixelPerUnit,
                              .renderOrder = _renderOrder});
        }
        Finish();
    }

    Inject<ITutorialMarkersModel> _markers{this};
    std::string _elemetTag;
    Vec2 _outlineSize;
    int _renderOrder = 257;
    Vec2 _offset;
    float _slicedPixelPerUnit = 1.2f;
};

class HideUiHighlighter : public BaseTutorialAction {
    void OnEnter() override {
        // Asks _components directly and not through TrySetupComponent, as the show step does. If
        // no view is found, there is nothing to hide and the step just finishes.
        if (Ref<elements::TutorialUiHighlighterView> view; _components->TryGetComponent(view)) view->Hide();
        Finish();
    }
};

}  // namespace ui_actions

void AddInterfaceActions(StepRegistry& registry) {
    // The split into several calls just groups the actions by subject.
    registry
        .AddActions<AllowExactModuleSelection, AllowModuleSelection, DenyModuleSelection, CloseAllNotificationAction,
                    CloseAllPopUpAction, CloseAllWindowTypesAction, IsWindowInQueue, HideSoftCurrencyKnobView,
                    ResetSoftCurrencyKnobView, ShowSoftCurrencyKnobView, TutorialScrollToElementIndexAction>();
    registry.AddActions<CameraFollowTargetAction, CameraFollowTargetInRespectOfTimeAction,
                        ChangeStationConfiguratorStateToIdle, TutorialSkipConstructionAction, HoldConstructionInput,
                        ReleaseConstructionInput>();
    registry.AddActions<SendTutorialStepAnalyticsEventAction, StartTutorialEventAction, FinishTutorialStepEventAction,
                        FinishTutorialEventAction, WaitForSignalEventHandler>();
    // The framework's highlighter holds the plain names.
    registry.AddAction<ui_actions::ShowUiHighlighter>("UI.ShowUiHighlighter");
    // Tutorial data must use this prefixed name to reach the action defined here.
    registry.AddAction<ui_actions::HideUiHighlighter>("UI.HideUiHighlighter");
}

}  // namespace orbika::tutorial
