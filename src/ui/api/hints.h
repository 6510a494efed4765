#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/injection/view.h"

namespace orbika::ui {

struct HintTransformSettings {
    Vec2 HintPosition{0};
    // Its x is where the bubble's pointer points.
    Vec2 AnchorPosition{0};
    Vec2 Scale{1};
};

struct HintLayoutSettings {
    // Puts the pointer on the other side.
    bool InvertVertical = false;
    // Zero or less leaves the lines as they are.
    int MaxWordsInLine = -1;
    float LineSpacing = 0;
};

// What a hint bubble says, and where. The setters chain.
struct ShowHintSignalArgs {
    explicit ShowHintSignalArgs(std::vector<std::string> lines) : Lines(std::move(lines)) {}

    ShowHintSignalArgs& SetPosition(Vec2 hintPosition, Vec2 anchorPosition) {
        TransformSettings.HintPosition = hintPosition;
        TransformSettings.AnchorPosition = anchorPosition;
        return *this;
    }
    ShowHintSignalArgs& SetScale(Vec2 hintScale) {
        TransformSettings.Scale = hintScale;
        return *this;
    }
    ShowHintSignalArgs& SetTextSettings(int maxWordsInLine, float lineSpacing) {
        LayoutSettings.MaxWordsInLine = maxWordsInLine;
        LayoutSettings.LineSpacing = lineSpacing;
        return *this;
    }
    ShowHintSignalArgs& SetInvertVertical(bool invertVertical) {
        LayoutSettings.InvertVertical = invertVertical;
        return *this;
    }

    HintTransformSettings TransformSettings;
    HintLayoutSettings LayoutSettings;
    std::vector<std::string> Lines;
};

struct ShowHintSignal : Signal<ShowHintSignalArgs> {};
struct HideHintSignal : Signal<> {};

// A speech bubble that explains what was tapped. It answers both signals from its start on.
class AHintBubbleView : public View {
public:
    virtual bool IsVisible() const { return GetObject().IsActiveSelf(); }
    virtual void Show(const ShowHintSignalArgs& args) = 0;
    virtual void Hide() = 0;

protected:
    void Start() override {
        _showSignal->AddListener(this, &AHintBubbleView::Show);
        _hideSignal->AddListener(this, &AHintBubbleView::Hide);
    }

private:
    Inject<ShowHintSignal> _showSignal{this};
    Inject<HideHintSignal> _hideSignal{this};
};

}  // namespace orbika::ui
