/*
 * Checks text as a component: its height in a column, the quads it produces, its links, inline
 * sprites and translations, and at the end its pixels in the world. Most tests put a label on a
 * fresh canvas and ask it for quads at a chosen number of pixels per unit, so nothing has to be
 * drawn. The last test uses a drawing fixture instead, renders frames and samples their colours.
 */
#include "engine/text/text.h"

#include "engine/canvas/ui_builder.h"
#include "engine/localization/localizer.h"
#include "engine/resources/resources.h"
#include "engine/text/inline_sprites.h"
#include "engine/text/localized_text.h"
#include "support/drawing_test.h"

namespace orbika {
namespace {

class TextTest : public test::WorldTest {
protected:
    Text& AddText(std::string text, TextStyle style = {}) {
        return *Screen.Child("Label").Add<Text>(std::move(text), style);
    }
    // Registers a small circle as an icon under the folder that inline sprites are looked up in,
    // so no icon file is needed.
    static void AddIcon(const std::string& name) {
        Resources::Override("UI/Icons/" + name,
                            R"(<svg width="64" height="64" viewBox="0 0 64 64"><circle cx="32" cy="32" r="30"/></svg>)",
                            "svg");
    }

    Ui Screen = MakeScreenCanvas(SceneObject::Create("Canvas"));
};

TEST_F(TextTest, ALayoutMakesRoomForItsLinesAndTheSameTextChangesNothing) {
    Ui column = Screen.Child("Column").At(Anchor::kTop).Width(300).Column().FitHeight();
    Text& text = *column.Child("Label").Add<Text>("One");
    StepFrames();
    // The height of one line is taken from the laid-out column itself, which makes the later check
    // independent of the font's line height.
    const float line = column->Height();

    text.SetText("One small step for a crew member");
    StepFrames();
    EXPECT_GT(text.LineCount(), 1);
    EXPECT_NEAR(column->Height(), line * text.LineCount(), 0.01f);
    EXPECT_FALSE(text.Overflows());

    // Added only after the new text has settled, so a call can come from nothing but the second,
    // equal SetText. It is cleared straight after, before other changes could set it off.
    text.OnMeshDirty.Add(this, [] { ADD_FAILURE() << "the same text was set again"; });
    text.SetText("One small step for a crew member");
    text.OnMeshDirty.Clear();
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirSizeOnScreen) {
    Text& text = AddText("H", {.Size = 100});
    for (const float pixelsPerUnit : {0.5f, 2.0f}) {
        const UiQuad quad = text.Quads(pixelsPerUnit).at(0);
        const float height = quad.Corners[1].Position.y - quad.Corners[0].Position.y;
        // Texture coordinates run from 0 to 1 over an atlas page, so multiplying by the page size
        // gives texels.
        const float texels = std::abs(quad.Corners[1].Uv.y - quad.Corners[0].Uv.y) * Atlas::kPageSize;
        // The quad keeps its size in canvas units, about 73 for an H at size 100, whatever the
        // pixel density. Only the texels follow: about 37 at 0.5 pixels per unit and 146 at 2.
        EXPECT_NEAR(height, 73, 3);
        EXPECT_NEAR(texels, height * pixelsPerUnit, 0.01f);
    }
}

TEST_F(TextTest, CharactersAreRevealedAndColouredOneByOneOverTheirOutline) {
    Text& text = AddText("<color=red>a</color>b c", {.Outline = 4});
    text.SetAlpha(0.5f);
    text.SetCharacterColor(1, Color::Black());
    // Taken while the whole text is visible, to show that hiding characters later does not move
    // the ones that remain.
    const Vec2 firstPlace = text.Quads(1).at(0).Corners[0].Position;

    text.SetMaxVisibleCharacters(3);
    const std::vector<UiQuad>& quads = text.Quads(1);
    // The visible characters are a, b and the space, which draws nothing. Two letters with an
    // outline and a fill each make four quads, both outlines first, so that no outline covers a
    // neighbour's fill.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].Corners[0].Position, firstPlace);
    // The outline reaches 4 units beyond the letter, so the fill starts about 4 further right.
    EXPECT_NEAR(quads[2].Corners[0].Position.x - quads[0].Corners[0].Position.x, 4, 1);
    // The tag gives the colour and the label's alpha still applies to it.
    EXPECT_EQ(quads[2].Corners[0].Tint, Color::Hex(0xFF0000, 0.5f));
    // A colour set for one character replaces the result whole, so the label's alpha of 0.5 does
    // not reach it.
    EXPECT_EQ(quads[3].Corners[0].Tint, Color::Black());
}

TEST_F(TextTest, FindsTheLinkUnderAPoint) {
    Text& text = AddText("<link=terms>MM</link>MM<link=\"privacy\">MM</link>", {.Size = 100});

    EXPECT_EQ(text.LinkAt({180, 480}), "terms");
    // The middle pair of letters lies outside both links, although it is part of the same line.
    EXPECT_EQ(text.LinkAt({270, 480}), std::nullopt);
    EXPECT_EQ(text.LinkAt({360, 480}), "privacy");
    // The same x as the second link but 120 units higher, which is off the line.
    EXPECT_EQ(text.LinkAt({360, 600}), std::nullopt);
}

TEST_F(TextTest, InlineSpritesResolveByNameIndexSheetAndAlias) {
    for (const char* name : {"gem", "gem_1", "gem_red"}) AddIcon(name);
    Resources::Override("UI/Icons/aliases", R"({"gem_small": "gem"})");

    // A name wins over the sheet; without one, sheet and index are joined, as in gem_1.
    EXPECT_EQ(ResolveInlineSprite({.Sheet = "gem", .Name = "gem_red"}).Name(), "gem_red");
    EXPECT_EQ(ResolveInlineSprite({.Sheet = "gem", .Index = 1}).Name(), "gem_1");
    // An alias stands for one icon, so the index is not added to what it points at: the result is
    // gem, although gem_1 exists.
    EXPECT_EQ(ResolveInlineSprite({.Sheet = "gem_small", .Index = 1}).Name(), "gem");

    Text& text = AddText(R"(<sprite="gem" index=0><sprite="gem" tint=1 color=#FFFFFF00>)");
    text.SetColor(Color::Black());
    // Without tint=1 a sprite ignores the label's black and keeps its own colours.
    EXPECT_EQ(text.Quads(1).at(0).Corners[0].Tint, Color::White());
    // With tint=1 the text colour is multiplied by the sprite's: black times a fully transparent
    // white is clear.
    EXPECT_EQ(text.Quads(1).at(1).Corners[0].Tint, Color::Clear());

    text.SetText(R"(<sprite="lost" index=0>)");
    // An icon that cannot be found is logged under its path and leaves no quad behind.
    EXPECT_TRUE(Logs.Claim("UI/Icons/lost"));
    EXPECT_TRUE(text.Quads(1).empty());
}

TEST_F(TextTest, ALocalizedLabelFollowsItsParametersAndTheLanguage) {
    Resources::Override("Localization/languages",
                        R"([{"Name": "English", "Code": "en"}, {"Name": "German", "Code": "de"}])");
    Resources::Override("Localization/English/test", R"({"Test/hello": "Hello, {[name]}"})");
    Resources::Override("Localization/German/test", R"({"Test/hello": "Hallo, {[name]}"})");
    Global<Localizer>().SetLanguage("English");
    Text& text = AddText("");
    text.GetObject().AddComponent<LocalizedText>("Test/hello");

    // The parameters arrive after the label that uses them. The text must follow at once, as no
    // frame is stepped before it is read, and the same holds for the change of language.
    text.GetObject().AddComponent<LocalizedParameters>().SetParameter("name", "Ada");
    EXPECT_EQ(text.GetText(), "Hello, Ada");
    Global<Localizer>().SetLanguage("German");
    EXPECT_EQ(text.GetText(), "Hallo, Ada");
}

using DrawnTextTest = test::DrawingTest;

TEST_F(DrawnTextTest, ALabelInTheWorldIsDrawnOverItsOutlineAndSharpensAsTheCameraNears) {
    const TextStyle style{.Size = 100, .Font = FontWeight::ExtraBold, .Outline = 10, .OutlineColor = test::kRed};
    Text& label = AddWorldLabel(SceneObject::Create("Sign"), "I", 10, style);
    DrawFrame();
    EXPECT_TRUE(test::LooksLike(At(0, 0), Color::White()));
    EXPECT_TRUE(test::LooksLike(At(1.4f, 0), test::kRed));
    EXPECT_TRUE(test::LooksLike(At(4, 0), Color::Black()));

    // Halving the view's size and more enlarges the sign 2.5 times on screen; after the next frame
    // the canvas must count at least as many pixels per unit, so its glyphs are rasterised finer.
    Viewer.OrthographicSize /= 2.5f;
    DrawFrame();
    EXPECT_GE(label.GetRectTransform().RootCanvas()->PixelsPerUnit(), 2.5f);
}

}  // namespace
}  // namespace orbika
