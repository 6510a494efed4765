#pragma once

#include "engine/routines/routine.h"
#include "ui/api/hints.h"
#include "ui/kit/kit.h"

namespace orbika::resources {

// The bubble that explains a row or the schedule of the control panel. It stays for a few seconds, or until the next
// tap.
class ControlPanelHintBubble : public ui::AHintBubbleView {
public:
    static constexpr float kShowSeconds = 4;

    ControlPanelHintBubble(Ref<Text> text, Ref<Button> dismiss) : _text(text), _dismiss(dismiss) {}
    static void AddTo(Ui window);

    void Show(const ui::ShowHintSignalArgs& args) override;
    void Hide() override;

    // Breaks a line after every `words` words; zero or less keeps it whole.
    static std::string WordWrap(std::string_view line, int words);

private:
    void Start() override;
    Routine HideLater();

    Ref<Text> _text;
    Ref<Button> _dismiss;
    RoutineHandle _hide;
};

}  // namespace orbika::resources
