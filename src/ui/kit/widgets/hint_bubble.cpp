/*
 * Shows a hint in a bubble kept within the screen's width, with a pointer placed separately at the
 * target. `Show` sets scale, position, text and opacity, then starts `Fade`, which waits, dims the
 * bubble and calls `Hide`. A new hint replaces the one on display and restarts the wait.
 */
#include "ui/kit/widgets/hint_bubble.h"

#include "engine/core/world.h"

namespace orbika::ui {
namespace {

constexpr float kBubbleWidth = 760;

}  // namespace

UiNode<HintBubbleView> HintBubbleView::AddTo(Ui parent, Color initialColor) {
    // The height of 10 is only a start, since `FitHeight` follows the text. With the pivot at the
    // bottom, the bubble grows upwards from its position.
    const auto bubble = kit::Panel(parent).Named("HintBubble").Size(kBubbleWidth, 10).Pivot(Anchor::kBottom);
    bubble.FitHeight();
    const Ui column = bubble.Column(0).Pad(Edges::All(28));
    const auto text = kit::Caption(column, {}, TextAlign::Left).Named("HintText");
    text->SetAutoSize(theme::kSmallestText);
    const auto pointer =
        bubble.Picture(kit::art::kCircle, Color::Hex(0x22305A)).Size(28, 28).At(Anchor::kBottom, 0, -12);
    return bubble.Add<HintBubbleView>(Widgets{bubble, pointer, text, initialColor});
}

void HintBubbleView::Start() {
    AHintBubbleView::Start();
    GetObject().SetActive(false);
}

// Every word gets a trailing space, and a break comes before the word that would exceed the count:
// "a b c" with `words` 2 becomes "a b ", a break, then "c ". Consecutive spaces count as empty
// words, and an empty line gives a single space.
std::string HintBubbleView::WordWrap(std::string_view line, int words) {
    std::string wrapped;
    int count = 0;
    size_t start = 0;
    while (start <= line.size()) {
        // `find` returns `npos` after the last space, which `min` turns into the line's end;
        // `start` then passes the size and ends the loop.
        const size_t end = std::min(line.find(' ', start), line.size());
        if (count == words) {
            wrapped += '\n';
            count = 0;
        }
        wrapped.append(line.substr(start, end - start));
        wrapped += ' ';
        ++count;
        start = end + 1;
    }
    return wrapped;
}

void HintBubbleView::Show(const ShowHintSignalArgs& args) {
    const SceneObject* screen = GetObject().Parent();
    if (screen && !screen->IsActiveInHierarchy()) return;
    const float flip = args.LayoutSettings.InvertVertical ? -1.0f : 1.0f;
    SceneObject& bubble = GetObject();
    bubble.SetLocalScale({args.TransformSettings.Scale.x, flip * args.TransformSettings.Scale.y, 0});
    // The bubble is mirrored to put its pointer on top; a second flip of the text keeps it
    // readable.
    _widgets.HintText->GetObject().SetLocalScale({1, flip, 1});
    _widgets.HintText->SetLineSpacing(args.LayoutSettings.LineSpacing);
    bubble.SetActive(true);

    // Kept on the screen, wherever its pointer points.
    const Vec2 position = args.TransformSettings.HintPosition;
    // Measured after the scale is set, as the world scale includes it. A width of 760 at world
    // scale 1 gives 380, so on a 1080-wide screen x stays within 380 to 700. A bubble as wide as
    // the screen or wider is centred, because `std::clamp` needs its lower bound not above the
    // upper.
    const float halfWidth = RectTransform::Of(bubble).GetRect().Width() * 0.5f * std::abs(bubble.WorldScale().x);
    const float screenWidth = World::Current().ScreenSize().x;
    const float x =
        halfWidth * 2 < screenWidth ? std::clamp(position.x, halfWidth, screenWidth - halfWidth) : screenWidth / 2;
    bubble.SetPosition({x, position.y, 0});
    SceneObject& anchor = _widgets.Anchor->GetObject();
    // Must follow the bubble's move, which carries the pointer along; this puts it back under the
    // target even when the bubble was held at an edge.
    anchor.SetPosition({args.TransformSettings.AnchorPosition.x, anchor.Position().y, 0});

    std::string text;
    for (size_t index = 0; index < args.Lines.size(); ++index) {
        const std::string& line = args.Lines[index];
        if (index > 0) text += '\n';
        text += args.LayoutSettings.MaxWordsInLine > 0 ? WordWrap(line, args.LayoutSettings.MaxWordsInLine) : line;
    }
    _widgets.HintText->SetText(text);
    SetAlpha(1, _widgets.InitialColor.A);
    // Without this, the previous hint's routine would go on to dim and hide the new one early.
    _fade.Stop();
    _fade = StartRoutine(Fade());
}

void HintBubbleView::SetAlpha(float textAlpha, float imageAlpha) {
    _widgets.HintText->SetColor(_widgets.HintText->GetColor().WithAlpha(textAlpha));
    _widgets.Background->SetColor(_widgets.Background->GetColor().WithAlpha(imageAlpha));
    _widgets.Anchor->SetColor(_widgets.Anchor->GetColor().WithAlpha(imageAlpha));
}

Routine HintBubbleView::Fade() {
    co_await WaitSeconds(kFadeTomeDelay);
    // One unit of opacity a second from the images' opacity, text and images alike, over the fading time; then the
    // bubble goes.
    float alpha = _widgets.InitialColor.A;
    // From an opacity of 1 this gets down to about 0.25 in 0.75 seconds, and `Hide` takes away the
    // rest at once.
    for (float elapsed = 0; elapsed < kHideTimeDuration; elapsed += Time::Delta()) {
        alpha = std::max(0.0f, alpha - Time::Delta());
        SetAlpha(alpha, alpha);
        co_await EndOfFrame();
    }
    Hide();
}

void HintBubbleView::Hide() {
    _fade.Stop();
    GetObject().SetActive(false);
}

}  // namespace orbika::ui
