/*
 * Shows wrapped hint text in a card at the height of the tap, and hides it after a delay or on a
 * tap of the dismiss area. The card and the dismiss area are switched on and off together, and one
 * timer handle belongs to the latest hint.
 */
#include "resources/ui/hint_bubble.h"

#include "engine/controls/button.h"
#include "engine/text/text.h"

namespace orbika::resources {
namespace {

constexpr float kBubbleWidth = 820;

}  // namespace

void ControlPanelHintBubble::AddTo(Ui window) {
    const auto dismiss = kit::TapArea(window).Named("HintDismiss");
    const auto bubble = kit::Card(window).Named("HintBubble").Size(kBubbleWidth, 10).Pivot(Anchor::kCenter);
    // The height follows the text, so the 10 above is only a starting value.
    bubble.FitHeight();
    const Ui column = bubble.Column(0).Pad(Edges::All(32));
    const auto text = kit::Body(column, {}, TextAlign::Left).Named("HintText");
    bubble.Add<ControlPanelHintBubble>(text, dismiss);
}

void ControlPanelHintBubble::Start() {
    AHintBubbleView::Start();
    if (_dismiss) _dismiss->OnClick.Add(this, &ControlPanelHintBubble::Hide);
    Hide();
}

// Splits at single spaces: "a b c d e" with 2 words gives "a b", "c d" and "e" on three lines. Two
// spaces in a row enclose an empty word, which counts too.
std::string ControlPanelHintBubble::WordWrap(std::string_view line, int words) {
    if (words <= 0) return std::string(line);
    std::string wrapped;
    int count = 0;
    size_t start = 0;
    while (start < line.size()) {
        // After the last space find returns npos, which the minimum turns into the end of the
        // line.
        const size_t end = std::min(line.find(' ', start), line.size());
        if (count == words) {
            wrapped += '\n';
            count = 0;
        } else if (!wrapped.empty()) {
            wrapped += ' ';
        }
        wrapped.append(line.substr(start, end - start));
        ++count;
        start = end + 1;
    }
    return wrapped;
}

// Over the place that was tapped, kept inside the window by its layout.
void ControlPanelHintBubble::Show(const ui::ShowHintSignalArgs& args) {
    std::string text;
    for (const std::string& line : args.Lines) {
        if (!text.empty()) text += '\n';
        text += WordWrap(line, args.LayoutSettings.MaxWordsInLine);
    }
    _text->SetText(text);
    SceneObject& bubble = GetObject();
    bubble.SetActive(true);
    if (_dismiss) _dismiss->GetObject().SetActive(true);
    const Vec3 at = bubble.Position();
    // Only the height follows the tap; x and z stay.
    bubble.SetPosition({at.x, args.TransformSettings.HintPosition.y, at.z});
    // Otherwise the previous hint's timer would close this one early: after 1 second, if it opened
    // 3 seconds into the other's 4.
    _hide.Stop();
    _hide = StartRoutine(HideLater());
}

void ControlPanelHintBubble::Hide() {
    GetObject().SetActive(false);
    if (_dismiss) _dismiss->GetObject().SetActive(false);
}

Routine ControlPanelHintBubble::HideLater() {
    co_await WaitSeconds(kShowSeconds);
    Hide();
}

}  // namespace orbika::resources
