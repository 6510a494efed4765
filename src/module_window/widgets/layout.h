#pragma once

#include "engine/scene/template.h"
#include "ui/kit/kit.h"

namespace orbika::framework {
class ILocalization;
}

// Small things that all the window's layouts share.
namespace orbika::module_window {

// Any piece of a layout that is only shown and hidden.
using Widget = Ref<Component>;

inline void SetShown(const Widget& widget, bool isShown) { widget->GetObject().SetActive(isShown); }

// The close spacing inside the window's panels.
inline constexpr float kInnerGap = 16;

// Wrapping text that shrinks to fit the room it is given.
UiNode<Text> Prose(Ui parent, kit::Wording wording = {}, TextAlign align = TextAlign::Left);
// One bold line that shrinks to fit.
UiNode<Text> Line(Ui parent, float size, TextAlign align = TextAlign::Center, Color color = theme::kText,
                  kit::Wording wording = {});
// Names what a label says by a translation key. A label made with a key would put that key's text back each time it is
// shown again; set this way, it keeps the new key and follows the language.
void SetTerm(const Ref<Text>& label, std::string term);
// The small "i" that asks for a hint.
UiNode<kit::ChunkyButton> HintButton(Ui parent);

// A level line: "Level 3" before the arrow and "Level 4" after it, or only "Level 10 - Max" at the top level, in a
// fixed size of its own; below the top the next label shrinks to fit again.
struct LevelLine {
    Ref<SceneObject> CurrentLevelBlock;
    Ref<Text> CurrentLabel;
    Ref<Text> NextLabel;
    float TextSize = 30;
    float MaxTextSize = 28;

    void Write(framework::ILocalization& localization, int level, bool isMax) const;
};

// Lets tutorials point at a widget.
void AddMarker(Ui widget, std::string tag);

// A new item of a list, whose views are injected only once all of it is there.
template <class T>
T& AddItem(RectTransform& list, std::string name, void (*build)(Ui root)) {
    const auto fill = [build](SceneObject& root) { build(root); };
    return Instantiate<T>({std::move(name), fill}, &list.GetObject());
}
// Destroys the items of a list at once.
void ClearItems(RectTransform& list);

}  // namespace orbika::module_window
