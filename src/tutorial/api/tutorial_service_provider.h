#pragma once

#include <string>

#include "engine/core/event.h"

namespace orbika::tutorial {

// Something on screen, such as an open shop, that can hold a tutorial back.
class ITutorialStartCondition {
public:
    virtual ~ITutorialStartCondition() = default;

    virtual bool CanStartTutorial() const = 0;
};

// The welcome back of an absence, from the start or the return that makes it due until it is paid.
class IWelcomeBackOffer {
public:
    virtual ~IWelcomeBackOffer() = default;

    // On its way to its popup, held back, or in sight and unpaid; or paid, with the count-up of the claim still to
    // be closed.
    virtual bool IsOffered() const = 0;
};

// The gate through which the rest of the game asks about tutorials.
class ITutorialServiceProvider {
public:
    virtual ~ITutorialServiceProvider() = default;

    // Progress
    virtual Event<>& OnMainTutorialComplete() = 0;
    virtual bool HaveAllTutorialsBeenCompleted() const = 0;
    virtual bool IsMainTutorialsCompleted() const = 0;
    virtual bool IsTutorialDone(const std::string& id) const = 0;

    // What is going on
    virtual bool IsTutorialInProgress() const = 0;
    // Always false.
    virtual bool IsAnyTutorialInProgress() const = 0;
    // True unless the running tutorial leaves the camera free, so also when none runs.
    virtual bool IsTutorialHoldCamera() const = 0;
    // Whether a welcome back holds back the prompts that fall due meanwhile: its popup is open, or its offer is on the
    // way there or not yet over (`IWelcomeBackOffer`), as for the moment between a return and the popup's request.
    virtual bool IsRVInProgress() const = 0;
    // The offer of the welcome back, which `IsRVInProgress` asks.
    virtual void SetWelcomeBackOffer(Ref<IWelcomeBackOffer> offer) = 0;

    // What the player may do during the main tutorial
    virtual bool IsResourceCollectionAllowed() const = 0;
    virtual void ResourceCollectionAllowed() = 0;
    virtual void ResourceCollectionDeny() = 0;
    virtual bool IsGameProgressSaveAllowed() const = 0;
    // Shows every HUD element that the main tutorial hides.
    virtual void UnlockAllLocked() = 0;

    // Starting and ending
    virtual void TryStartTutorial(const std::string& id, bool addToQueue) = 0;
    virtual bool TryCompleteTutorial(const std::string& id) = 0;
    virtual bool IsAdditionalConditionsPassed() const = 0;
    virtual void AddTutorialStartCondition(Ref<ITutorialStartCondition> condition) = 0;
    virtual void RemoveTutorialStartCondition(Ref<ITutorialStartCondition> condition) = 0;
};

}  // namespace orbika::tutorial
