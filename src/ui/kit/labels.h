#pragma once

#include <string>

#include "engine/canvas/ui_builder.h"
#include "engine/text/text.h"
#include "ui/kit/theme.h"

namespace orbika::kit {

// A key of the translation tables, such as "Shop/title".
struct Term {
    explicit Term(std::string key) : Key(std::move(key)) {}
    std::string Key;
};

// What a label says: a term, which follows the language, or a text as it stands. Labels that code fills need neither.
struct Wording {
    Wording() = default;
    Wording(const char* text) : Value(text) {}
    Wording(std::string text) : Value(std::move(text)) {}
    Wording(Term term) : Value(std::move(term.Key)), IsTerm(true) {}

    std::string Value;
    bool IsTerm = false;
};

UiNode<Text> Label(Ui parent, Wording wording, TextStyle style, Color color = theme::kText);

// One line each, shrinking to fit.
UiNode<Text> Title(Ui parent, Wording wording = {}, TextAlign align = TextAlign::Center);
UiNode<Text> Heading(Ui parent, Wording wording = {}, TextAlign align = TextAlign::Center);
UiNode<Text> Number(Ui parent, Wording wording = {}, TextAlign align = TextAlign::Center);
// Outlined, to be read over pictures and over the scene.
UiNode<Text> Outlined(Ui parent, Wording wording = {}, float size = theme::kNumber.Size);

// Prose, which wraps. A caption is smaller and dimmer.
UiNode<Text> Body(Ui parent, Wording wording = {}, TextAlign align = TextAlign::Center);
UiNode<Text> Caption(Ui parent, Wording wording = {}, TextAlign align = TextAlign::Center);

// A square picture that lets pointers through.
UiNode<Image> Icon(Ui parent, Sprite sprite = {}, float size = theme::kIconSize);

}  // namespace orbika::kit
