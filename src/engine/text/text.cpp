/*
 * Draws a styled text and answers questions about its characters, links and size. The work is
 * cached in two stages: Shaped parses and shapes on first need, and Laid places the result in the
 * current rectangle. A change of text or style drops both stages, a new rectangle repeats the
 * second, and colours or the visible count just rebuild the mesh. Character indices count the
 * parsed text, in which tags are gone and a sprite is one character.
 */
#include "engine/text/text.h"

#include "engine/canvas/canvas.h"
#include "engine/data/strings.h"
#include "engine/text/glyph_quads.h"
#include "engine/text/inline_sprites.h"
#include "engine/text/text_layout.h"

namespace orbika {

struct Text::Typeset {
    ShapedText Shaped;
    TextLayout Layout;
    // Empty until the first layout, and thus unequal to any rectangle.
    std::optional<Rect> LaidIn;
};

Text::Text(std::string text, TextStyle style, Color color) : Graphic(color), _text(std::move(text)), _style(style) {
    SetRaycastTarget(false);
}

// Defined here because destroying the cached Typeset needs its complete type.
Text::~Text() = default;

void Text::OnEnable() {
    Graphic::OnEnable();
    // SetText skips this check while the text is disabled, so it is made up for here.
    CheckSprites();
}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text = text;
    // These colours go by index and would land on the wrong characters of the new text.
    _characterColors.clear();
    Invalidate();
    if (IsActiveAndEnabled()) CheckSprites();
}

void Text::SetStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    Invalidate();
}

void Text::Invalidate() {
    // References taken from Shaped or Laid end here.
    _typeset.reset();
    MarkLayoutDirty();
    MarkMeshDirty();
}

// A missing picture is reported as soon as it is asked for, whether or not the frame is drawn.
void Text::CheckSprites() const {
    // Spares a text without sprite tags from being parsed and shaped early.
    if (!Contains(_text, "<sprite")) return;
    for (const InlineSprite& sprite : Shaped().Shaped.Source().Sprites) ResolveInlineSprite(sprite);
}

Text::Typeset& Text::Shaped() const {
    if (_typeset) return *_typeset;
    RichText parsed = _style.RichText ? RichText::Parse(_text) : RichText::Plain(_text);
    if (_style.UpperCase) {
        // Comes after parsing so that tag names, link ids and sprite names keep their case. One
        // code replaces one code, so the formats still match.
        for (char32_t& code : parsed.Codes) code = ToUpper(code);
    }
    _typeset = std::make_unique<Typeset>(Typeset{.Shaped = ShapedText(std::move(parsed), _style)});
    return *_typeset;
}

const Text::Typeset& Text::Laid() const {
    Typeset& typeset = Shaped();
    const Rect& rect = GetRectTransform().GetRect();
    if (typeset.LaidIn != rect) {
        typeset.Layout = typeset.Shaped.Lay(rect);
        typeset.LaidIn = rect;
    }
    return typeset;
}

std::string Text::PlainText() const { return Shaped().Shaped.Source().ToPlainText(); }

// An unlimited width leaves nothing to wrap, which gives the natural width.
float Text::PreferredWidth() const { return Shaped().Shaped.Measure(std::numeric_limits<float>::infinity()).x; }

// Depends on the current width, so the width must be settled before the height is asked for.
float Text::PreferredHeight() const { return Shaped().Shaped.Measure(GetRectTransform().Width()).y; }

float Text::ShownFontSize() const { return Laid().Layout.FontSize; }

int Text::LineCount() const { return Laid().Layout.LineCount; }

bool Text::Overflows() const { return Laid().Layout.IsTruncated || Laid().Layout.SpillsOver; }

LayoutSize Text::Measure(Axis axis) {
    return {.Min = 0, .Preferred = axis == kHorizontal ? PreferredWidth() : PreferredHeight()};
}

int Text::CharacterCount() const { return static_cast<int>(Shaped().Shaped.Source().Codes.size()); }

void Text::SetMaxVisibleCharacters(int count) {
    // Hidden characters keep their places in the layout, so the text does not move as it is
    // revealed.
    if (std::exchange(_maxVisibleCharacters, count) != count) MarkMeshDirty();
}

void Text::SetCharacterColor(int index, Color color) {
    if (index < 0 || index >= CharacterCount()) return;
    // Keeps the colours already set and leaves the other characters without one of their own.
    _characterColors.resize(CharacterCount());
    _characterColors[index] = color;
    MarkMeshDirty();
}

void Text::ClearCharacterColors() {
    _characterColors.clear();
    MarkMeshDirty();
}

Color Text::CharacterColor(int index) const {
    // A colour set for the character wins and is used as it is. A tag's colour is faded by the
    // component: 0.5 in the tag and 0.5 here give 0.25.
    if (index < std::ssize(_characterColors) && _characterColors[index]) return *_characterColors[index];
    const std::optional<Color>& tagged = Shaped().Shaped.Source().Formats.at(index).Tint;
    return tagged ? tagged->WithAlpha(tagged->A * Alpha()) : GetColor();
}

Rect Text::CaretRect(int index) const {
    const TextLayout& layout = Laid().Layout;
    Rect caret = layout.EmptyCaret;
    for (const PlacedGlyph& glyph : layout.Glyphs) {
        const Rect& box = glyph.Box;
        // The left edge of the first glyph at or after the index. With three plain characters,
        // index 3 finds none and takes the right edge of the last glyph; without glyphs the
        // layout's own caret is used.
        if (glyph.Character >= index) return {box.Min, {box.Min.x, box.Max.y}};
        caret = {{box.Max.x, box.Min.y}, box.Max};
    }
    return caret;
}

std::optional<std::string> Text::LinkAt(Vec2 screenPoint) const {
    const Vec2 point = GetRectTransform().ScreenToLocal(screenPoint);
    const RichText& source = Laid().Shaped.Source();
    for (const PlacedGlyph& glyph : Laid().Layout.Glyphs) {
        const int link = source.Formats[glyph.Character].Link;
        // A hit needs the box of a linked glyph, so space beside the line does not count.
        if (link >= 0 && glyph.Box.Contains(point)) return source.Links[link];
    }
    return std::nullopt;
}

void Text::BuildMesh(MeshBuilder& mesh) {
    // Each layer covers all glyphs before the next begins, so that a glyph's shadow or outline
    // does not lie over its neighbour's face.
    if (_style.Shadow != Vec2(0)) AddBacking(mesh, _style.ShadowColor, _style.Shadow);
    if (_style.Outline > 0) AddBacking(mesh, _style.OutlineColor, {0, 0});
    AddFaces(mesh);
}

// The shadow or the outline: the glyphs' silhouettes, which fade with their characters.
void Text::AddBacking(MeshBuilder& mesh, Color color, Vec2 offset) const {
    for (const PlacedGlyph& glyph : Laid().Layout.Glyphs) {
        if (glyph.IsSprite || glyph.Character >= _maxVisibleCharacters) continue;
        const float alpha = CharacterColor(glyph.Character).A;
        // Alpha counts twice, so the backing fades faster than the face through which it would
        // show: at 0.5 it keeps 0.25. The shadow is grown by the outline too.
        AddGlyphQuad(mesh, glyph, color.WithAlpha(color.A * alpha * alpha), _style.Outline, offset);
    }
}

void Text::AddFaces(MeshBuilder& mesh) const {
    const RichText& source = Laid().Shaped.Source();
    for (const PlacedGlyph& glyph : Laid().Layout.Glyphs) {
        if (glyph.Character >= _maxVisibleCharacters) continue;
        const Color color = CharacterColor(glyph.Character);
        if (!glyph.IsSprite) {
            AddGlyphQuad(mesh, glyph, color);
            continue;
        }
        const InlineSprite& sprite = source.Sprites[source.Formats[glyph.Character].Sprite];
        // White leaves the sprite's own colours as they are, and the text contributes its alpha.
        const Color base = sprite.TakesTextColor ? color : Color::White().WithAlpha(color.A);
        AddSpriteQuad(mesh, ResolveInlineSprite(sprite), glyph.SpriteBox(), base * sprite.Tint);
    }
}

// The typeset is not copied; the clone shapes its own when first asked.
void Text::CopyTo(SceneObject& clone, const CloneMap&) const {
    Text& copy = AddCopy<Text>(clone, _text, _style);
    CopyGraphicTo(copy);
    copy._maxVisibleCharacters = _maxVisibleCharacters;
    copy._characterColors = _characterColors;
}

Text& AddWorldLabel(SceneObject& parent, std::string text, float height, TextStyle style) {
    SceneObject& label = parent.AddChild("Label");
    // Scales font units to the wanted height: 0.5 at a font size of 50 gives 0.01. The style's
    // size must not be zero.
    label.SetLocalScale(height / style.Size);
    label.AddComponent<Canvas>(Canvas::Mode::World);
    // The label is then not broken at the width of its rectangle.
    style.Wrap = false;
    return label.AddComponent<Text>(std::move(text), style);
}

}  // namespace orbika
