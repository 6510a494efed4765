#pragma once

#include <limits>

#include "cheats/api/cheat_service.h"
#include "cheats/api/cheat_set.h"
#include "engine/core/signal.h"
#include "engine/injection/inject.h"
#include "engine/injection/injector.h"
#include "framework/services/tutorial.h"

namespace orbika::tutorial {

// Finds the game's things through the console's current context, since a core class is made before the game starts
// and used after.
class GameCheatSet : public cheats::CheatSet {
protected:
    // Null outside the game, or while the console has no context.
    template <class T>
    T* Find() const {
        Injector* binder = _console ? _console->InjectionBinder() : nullptr;
        return binder ? binder->Find<T>() : nullptr;
    }

private:
    InjectOptional<cheats::ExtendedCheatService> _console{this};
};

// Shows which tutorial runs, and skips it.
class TutorialsCheats : public GameCheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Tutorial System", .SortingOrder = 100}; }

private:
    void OnInjected() override;
    void Declare() override;

    void ToggleTutorialAsCompleted();
    bool GetTutorialMarkState() const { return _markTutorialAsCompleted; }
    void SkipTutorialButton();
    cheats::CheatMessageData CurrentTutorialMessage() const;

    Event<> _onTutorialStartEvent;
    Event<> _onTutorialCompleteEvent;
    Event<> _onTutorialMarkChangeEvent;
    bool _markTutorialAsCompleted = true;
};

}  // namespace orbika::tutorial

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::tutorial {

class TutorialService;

// Turns each tutorial on (new again, and started at once) or off (completed), starts some at once, and turns them
// all on or off for the next start. It is a core class, made when the console starts and again whenever the core
// classes are shown, so it takes the game's tutorials, crew and signals from the console's current context each time
// it acts.
class TutorialCheatsExtend : public GameCheatSet {
public:
    static cheats::CheatClass Class() {
        return {.Name = "Tutorial",
                .SortingOrder = std::numeric_limits<int>::min(),
                .ColorScheme = cheats::CheatColorSchemes::GreenAndWhite};
    }

    // Whether the tutorial runs when its time comes: it is not completed.
    bool IsTutorialEnabled(const std::string& id) const;
    void SetTutorialEnabled(const std::string& id, bool isEnabled);
    void SwitchFtue();
    void SwitchAll();

private:
    void Declare() override;
    void DeclareSwitch(cheats::CheatGroupBuilder& group, const std::string& id, const std::string& label,
                       const std::string& getter, const std::string& listener);
    void SwitchTutorial(const std::string& id);
    void SetFtueSteps(bool areDone);
    void ForceStart(const std::string& id, Signal<>* start);
    void ForceStartDeathTutorial();

    TutorialService* Service() const;

    Event<> _onStateChange;
};

}  // namespace orbika::tutorial
