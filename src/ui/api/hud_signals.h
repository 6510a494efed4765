#pragma once

#include "engine/core/signal.h"

namespace orbika::ui {

enum class MainButtonType { Null, Mission, Crew, Building, Shop, Expedition };

// Fades one of the five main buttons in (true) or out.
struct UIMainButtonFadeSignal : Signal<MainButtonType, bool> {
    using ButtonType = MainButtonType;

    void HideAllMainButtons() { FadeAll(false); }
    void ShowAllMainButtons() { FadeAll(true); }

private:
    void FadeAll(bool visible) {
        using enum MainButtonType;
        for (const MainButtonType button : {Mission, Building, Crew, Shop, Expedition}) Dispatch(button, visible);
    }
};

// A class asks for the counters to be drawn above the popup layer (true), or withdraws its wish.
struct TopScreenSignal : Signal<TypeId, bool> {};

}  // namespace orbika::ui
