#pragma once

#include "cheats/api/cheat_set.h"
#include "engine/injection/inject.h"
#include "framework/services/tutorial.h"

namespace orbika::tutorial {

// Shows which tutorial runs, and skips it.
class TutorialsCheats : public cheats::CheatSet {
public:
    // The real service exists only in the game's context.
    static cheats::CheatClass Class() {
        return {.Name = "Tutorial System", .Context = cheats::kGameContext, .SortingOrder = 100};
    }

private:
    void OnInjected() override;
    void Declare() override;

    void ToggleTutorialAsCompleted();
    bool GetTutorialMarkState() const { return _markTutorialAsCompleted; }
    void SkipTutorialButton();
    cheats::CheatMessageData CurrentTutorialMessage() const;

    InjectOptional<framework::ITutorialService> _tutorials{this};
    Event<> _onTutorialStartEvent;
    Event<> _onTutorialCompleteEvent;
    Event<> _onTutorialMarkChangeEvent;
    bool _markTutorialAsCompleted = true;
};

}  // namespace orbika::tutorial
