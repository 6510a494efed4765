/*
 * Makes the kit's texts and icons. The text helpers choose a style, an alignment and a colour,
 * then all go through `Label`, the one place that tells a term from plain text.
 */
#include "ui/kit/labels.h"

#include "engine/text/localized_text.h"

namespace orbika::kit {
namespace {

// Works on its own copy, so the shared theme styles stay as they are.
TextStyle Aligned(TextStyle style, TextAlign align) {
    style.Align = align;
    return style;
}

}  // namespace

// A term starts with an empty text and leaves the wording to `LocalizedText`: `Term("Shop/title")`
// passes on that key, while "3/10" is set directly.
UiNode<Text> Label(Ui parent, Wording wording, TextStyle style, Color color) {
    const auto label = parent.Child("Label").Add<Text>(wording.IsTerm ? "" : wording.Value, style, color);
    if (wording.IsTerm) label.Add<LocalizedText>(wording.Value);
    return label;
}

UiNode<Text> Title(Ui parent, Wording wording, TextAlign align) {
    // Renamed, unlike the other helpers' labels, which keep the name "Label".
    return Label(parent, std::move(wording), Aligned(theme::kTitle, align)).Named("Title");
}

UiNode<Text> Heading(Ui parent, Wording wording, TextAlign align) {
    return Label(parent, std::move(wording), Aligned(theme::kHeading, align));
}

UiNode<Text> Number(Ui parent, Wording wording, TextAlign align) {
    return Label(parent, std::move(wording), Aligned(theme::kNumber, align));
}

UiNode<Text> Outlined(Ui parent, Wording wording, float size) {
    // The qualifier picks the theme's function, which changes a style, over this one, which makes
    // a node.
    return Label(parent, std::move(wording), theme::Outlined(theme::OneLine(size)));
}

UiNode<Text> Body(Ui parent, Wording wording, TextAlign align) {
    return Label(parent, std::move(wording), Aligned(theme::kBody, align));
}

UiNode<Text> Caption(Ui parent, Wording wording, TextAlign align) {
    return Label(parent, std::move(wording), Aligned(theme::kCaption, align), theme::kTextSecondary);
}

UiNode<Image> Icon(Ui parent, Sprite sprite, float size) { return parent.Picture(std::move(sprite)).Size(size); }

}  // namespace orbika::kit
