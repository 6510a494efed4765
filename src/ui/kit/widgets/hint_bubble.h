#pragma once

#include "engine/routines/routine.h"
#include "ui/api/hints.h"
#include "ui/kit/kit.h"

namespace orbika::ui {

// The bubble that explains what was tapped on any screen. It stays for a while, then fades away. A hint raised while
// the screen that holds the bubble is hidden belongs to another screen: this bubble leaves it alone.
class HintBubbleView : public AHintBubbleView {
public:
    static constexpr float kFadeTomeDelay = 3;
    static constexpr float kHideTimeDuration = 0.75f;

    struct Widgets {
        Ref<Image> Background;
        Ref<Image> Anchor;
        Ref<Text> HintText;
        // Its alpha is the images' opacity when the bubble shows, and where their fading starts.
        Color InitialColor;
    };
    explicit HintBubbleView(Widgets widgets) : _widgets(std::move(widgets)) {}
    // By default the bubble is opaque while shown: a window's title lies under it, and would show through.
    static UiNode<HintBubbleView> AddTo(Ui parent, Color initialColor = Color::White());

    void Show(const ShowHintSignalArgs& args) override;
    void Hide() override;

    // Breaks a line after every `words` words.
    static std::string WordWrap(std::string_view line, int words);

private:
    void Start() override;
    void SetAlpha(float textAlpha, float imageAlpha);
    Routine Fade();

    Widgets _widgets;
    RoutineHandle _fade;
};

}  // namespace orbika::ui
