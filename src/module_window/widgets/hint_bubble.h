#pragma once

#include "engine/routines/routine.h"
#include "module_window/widgets/layout.h"
#include "ui/api/hints.h"

namespace orbika::module_window {

// The bubble that explains a stat icon. It stays for a while, then fades away.
class HintBubbleView : public ui::AHintBubbleView {
public:
    static constexpr float kFadeTomeDelay = 3;
    static constexpr float kHideTimeDuration = 0.75f;

    struct Widgets {
        Ref<Image> Background;
        Ref<Image> Anchor;
        Ref<Text> HintText;
    };
    explicit HintBubbleView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<HintBubbleView> AddTo(Ui parent);

    void Show(const ui::ShowHintSignalArgs& args) override;
    void Hide() override;

    // Breaks a line after every `words` words.
    static std::string WordWrap(std::string_view line, int words);

private:
    void Start() override;
    void SetAlpha(float alpha);
    Routine Fade();

    Widgets _widgets;
    RoutineHandle _fade;
};

}  // namespace orbika::module_window
