#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"
#include "framework/services/null_object.h"

namespace orbika {
class SceneObject;
}

namespace orbika::tutorial {
class BaseTutorialUtilityView;
class BaseTutorialView;
}  // namespace orbika::tutorial

namespace orbika::framework {

// Starts and completes tutorials, one at a time, and knows which are done.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    // Prepares every tutorial that is not done. Only the first call counts.
    virtual void InitializeTutorials() = 0;

    // State
    virtual std::string CurrentTutorialId() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsRunningAny(const std::vector<std::string>& tutorialIds) const = 0;
    virtual bool IsTutorialDone(const std::string& tutorialId) const = 0;
    virtual int AvailableTutorialsLength() const = 0;
    virtual int TutorialQueueLength() const = 0;

    // While another tutorial runs, the request is queued with `addToQueue` and dropped without.
    virtual void TryStartTutorial(const std::string& tutorialId, bool addToQueue) = 0;
    // Only the running tutorial can be completed, unless `forceComplete` is set.
    virtual bool TryCompleteTutorial(const std::string& tutorialId, bool markAsCompleted, bool forceComplete) = 0;

    // Whether the step that waits for a click may take one
    virtual bool IsWaitForClick() const = 0;
    virtual void UpdateWaitForClick(bool isClickable) = 0;

    // Each carries the tutorial's id.
    Event<std::string> OnTutorialBeginEvent;
    Event<std::string> OnTutorialCompleteEvent;
    Event<std::string> OnTutorialAbortEvent;
};

// The overlay views that tutorial steps drive. Lookups match the exact class, never a subclass.
class ITutorialComponentsService {
public:
    virtual ~ITutorialComponentsService() = default;

    // Obsolete: the views choose their own parents.
    virtual void SetParentTransform(SceneObject* parent) = 0;
    virtual void HideAllComponents() = 0;

    template <class T>
    bool TryGetComponent(Ref<T>& component) {
        component = static_cast<T*>(FindComponent(typeid(T)));
        return static_cast<bool>(component);
    }

protected:
    virtual tutorial::BaseTutorialView* FindComponent(const std::type_info& type) = 0;
};

// The scene objects that tutorial steps switch on and off. Lookups match the exact class, never a subclass.
class ITutorialUtilitiesService {
public:
    virtual ~ITutorialUtilitiesService() = default;

    virtual void AddComponent(tutorial::BaseTutorialUtilityView& component) = 0;

    template <class T>
    void RemoveComponent() {
        RemoveComponentOfType(typeid(T));
    }
    template <class T>
    Ref<T> GetComponent() {
        return static_cast<T*>(FindComponent(typeid(T)));
    }
    template <class T>
    bool TryGetComponent(Ref<T>& component) {
        component = GetComponent<T>();
        return static_cast<bool>(component);
    }

protected:
    virtual void RemoveComponentOfType(const std::type_info& type) = 0;
    virtual tutorial::BaseTutorialUtilityView* FindComponent(const std::type_info& type) = 0;
};

// No tutorial ever runs, and none counts as done.
class NullTutorialService : public NullObject, public ITutorialService {
public:
    void InitializeTutorials() override { PrintDebugWarning(); }

    std::string CurrentTutorialId() const override { return {}; }
    bool IsRunning() const override { return false; }
    bool IsRunningAny(const std::vector<std::string>&) const override { return Neutral<bool>(); }
    bool IsTutorialDone(const std::string&) const override { return Neutral<bool>(); }
    int AvailableTutorialsLength() const override { return 0; }
    int TutorialQueueLength() const override { return 0; }

    void TryStartTutorial(const std::string&, bool) override { PrintDebugWarning(); }
    bool TryCompleteTutorial(const std::string&, bool, bool) override { return Neutral<bool>(); }

    bool IsWaitForClick() const override { return false; }
    void UpdateWaitForClick(bool) override { PrintDebugWarning(); }
};

class NullTutorialComponentsService : public NullObject, public ITutorialComponentsService {
public:
    void SetParentTransform(SceneObject*) override { PrintDebugWarning(); }
    void HideAllComponents() override { PrintDebugWarning(); }

protected:
    tutorial::BaseTutorialView* FindComponent(const std::type_info&) override {
        return Neutral<tutorial::BaseTutorialView*>();
    }
};

class NullTutorialUtilitiesService : public NullObject, public ITutorialUtilitiesService {
public:
    void AddComponent(tutorial::BaseTutorialUtilityView&) override { PrintDebugWarning(); }

protected:
    void RemoveComponentOfType(const std::type_info&) override { PrintDebugWarning(); }
    tutorial::BaseTutorialUtilityView* FindComponent(const std::type_info&) override {
        return Neutral<tutorial::BaseTutorialUtilityView*>();
    }
};

}  // namespace orbika::framework
