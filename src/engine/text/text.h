#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/text/text_style.h"

namespace orbika {

// A label, with the tags of rich_text.h. Pointers pass through it unless it is made a raycast target.
//
//     object.AddComponent<Text>("Hire", TextStyle{.Size = 48, .Font = FontWeight::ExtraBold, .MinSize = 28});
class Text final : public Graphic, public ILayoutElement {
public:
    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    explicit Text(std::string text = {}, TextStyle style = {}, Color color = Color::White());
    ~Text() override;

    // Setting the text that it already has costs nothing.
    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    // What a reader sees, without tags and sprites.
    std::string PlainText() const;

    // Style.
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    float FontSize() const { return _style.Size; }
    void SetFontSize(float size) { Restyle(&TextStyle::Size, size); }
    // Lets the text shrink from its font size down to `minSize`; 0 switches that off.
    void SetAutoSize(float minSize) { Restyle(&TextStyle::MinSize, minSize); }
    void SetLineSpacing(float spacing) { Restyle(&TextStyle::LineSpacing, spacing); }
    void SetFont(FontWeight font) { Restyle(&TextStyle::Font, font); }
    void SetAlign(TextAlign align) { Restyle(&TextStyle::Align, align); }
    void SetWrap(bool wrap) { Restyle(&TextStyle::Wrap, wrap); }

    // At the full font size: the width without wrapping, and the height at the rectangle's width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // As it is set in its rectangle.
    float ShownFontSize() const;
    int LineCount() const;
    // Whether some of it is cut off or spills over the rectangle.
    bool Overflows() const;

    // Characters are counted as they are shown: tags are none and a sprite is one.
    int CharacterCount() const;
    // Hides the characters from this count on, while the rest keep their places.
    int MaxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);
    // Gives one character a colour of its own, until the text changes.
    void SetCharacterColor(int index, Color color);
    void ClearCharacterColors();
    Color CharacterColor(int index) const;
    // The gap before a character, or after the last, as a rectangle without width in the object's space.
    Rect CaretRect(int index) const;

    // The id of the link under a screen point.
    std::optional<std::string> LinkAt(Vec2 screenPoint) const;

    LayoutSize Measure(Axis axis) override;
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;

protected:
    void BuildMesh(MeshBuilder& mesh) override;
    void OnEnable() override;

private:
    struct Typeset;

    template <class Value>
    void Restyle(Value TextStyle::*field, Value value) {
        TextStyle style = _style;
        style.*field = value;
        SetStyle(style);
    }
    void Invalidate();
    void CheckSprites() const;
    Typeset& Shaped() const;
    const Typeset& Laid() const;
    void AddBacking(MeshBuilder& mesh, Color color, Vec2 offset) const;
    void AddFaces(MeshBuilder& mesh) const;

    std::string _text;
    TextStyle _style;
    int _maxVisibleCharacters = kAllCharacters;
    std::vector<std::optional<Color>> _characterColors;
    // Made when something first asks for it, so a label that changes while hidden is never shaped.
    mutable std::unique_ptr<Typeset> _typeset;
};

// Adds a label that stands in the world, on a canvas of its own. `height` is the font size in world units.
Text& AddWorldLabel(SceneObject& parent, std::string text, float height, TextStyle style = {});

}  // namespace orbika
