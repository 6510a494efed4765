/*
 * Wraps the kit's builders so that the panels' labels and hint buttons come out alike, and writes
 * or clears the content of the shared pieces.
 */
#include "module_window/widgets/layout.h"

#include "engine/text/localized_text.h"
#include "framework/services/localization.h"
#include "tutorial/api/markers.h"

namespace orbika::module_window {

UiNode<Text> Prose(Ui parent, kit::Wording wording, TextAlign align) {
    const auto text = kit::Caption(parent, std::move(wording), align);
    text->SetAutoSize(theme::kSmallestText);
    return text;
}

UiNode<Text> Line(Ui parent, float size, TextAlign align, Color color, kit::Wording wording) {
    TextStyle style = theme::OneLine(size);
    style.Align = align;
    return kit::Label(parent, std::move(wording), style, color);
}

void LevelLine::Write(framework::ILocalization& localization, int level, bool isMax) const {
    const std::string word = localization.GetTranslation("Menus/label_level");
    CurrentLevelBlock->SetActive(!isMax);
    if (isMax) {
        NextLabel->SetText(fmt::format("{} {} - {}", word, level, localization.GetTranslation("Menus/label_max")));
        // The fixed size needs auto-size switched off, or the label could still be fitted to its
        // room.
        NextLabel->SetAutoSize(0);
        NextLabel->SetFontSize(MaxTextSize);
        return;
    }
    // Undoes what a top-level write left on this label, since the same line can be written next
    // for a lower level.
    NextLabel->SetFontSize(TextSize);
    NextLabel->SetAutoSize(theme::kSmallestText);
    CurrentLabel->SetText(fmt::format("{} {}", word, level));
    NextLabel->SetText(fmt::format("{} {}", word, level + 1));
}

void SetTerm(const Ref<Text>& label, std::string term) {
    // Reuses the label's component, so a second call replaces the key.
    label->GetObject().GetOrAddComponent<LocalizedText>().SetTerm(std::move(term));
}

UiNode<kit::ChunkyButton> HintButton(Ui parent) {
    constexpr float kSize = 56;
    return kit::IconButton(parent, kit::art::kInfo, kit::ButtonColor::Blue, kSize).Named("Hint");
}

void AddMarker(Ui widget, std::string tag) { widget.Add<tutorial::PointerMarkerView>(std::move(tag)); }

void ClearItems(RectTransform& list) {
    // The loop walks its own vector, because destroying an item changes the list's children.
    const std::vector<SceneObject*> items = list.GetObject().Children();
    for (SceneObject* item : items) item->DestroyImmediate();
}

}  // namespace orbika::module_window
