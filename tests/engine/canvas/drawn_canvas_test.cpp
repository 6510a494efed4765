/*
 * Draws whole canvases into a small frame and judges them by the colours of single points, so a
 * test reads as a short string of colour letters. The fixture's one helper steps the world, draws,
 * and then samples, which means that a change made to a canvas shows up in the next call and that
 * a call with no points just passes a frame. Where pixels cannot tell how much work was done, the
 * tests read counters instead: those of an image subclass, the atlas and the device.
 */
#include <fmt/core.h>

#include "engine/canvas/effects.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/ui_builder.h"
#include "engine/resources/resources.h"
#include "support/drawing_test.h"

namespace orbika::test {
namespace {

// One canvas unit is one pixel; `At` counts in tens of them from the middle.
class DrawnCanvasTest : public DrawingTest {
public:
    // The colours at these points of a new frame, as the initials of red, green, blue, white and black ("k").
    std::string Seen(std::initializer_list<Vec2> points) {
        // The step must come before the drawing, so that the drawn frame already holds changes
        // made since the last call.
        StepFrames();
        DrawFrame();
        const std::pair<char, Color> known[] = {
            {'r', kRed}, {'g', kGreen}, {'b', kBlue}, {'w', Color::White()}, {'k', Color::Black()}};
        std::string initials;
        for (Vec2 point : points) {
            const auto looksRight = [&](const auto& entry) { return LooksLike(At(point.x, point.y), entry.second); };
            const auto found = std::ranges::find_if(known, [&](const auto& entry) { return !!looksRight(entry); });
            // A colour that matches none of the five becomes "?", so the result has one letter for
            // each point and a blend can be expected by name.
            initials += found == std::end(known) ? '?' : found->first;
        }
        return initials;
    }

    Ui Screen = Ui(SceneObject::Create("Screen")).With<Canvas>(Canvas::Mode::Screen, 0, CanvasScaler{Vec2{kSize}});
};

// Counts the work a canvas asks of an image and otherwise passes mesh building and measuring on to
// Image, so it is drawn and laid out like one.
class CountedImage : public Image {
public:
    int Meshes = 0;
    int Measures = 0;
    mutable int Gatherings = 0;

private:
    void BuildMesh(MeshBuilder& mesh) override {
        ++Meshes;
        Image::BuildMesh(mesh);
    }
    LayoutSize Measure(Axis axis) override {
        ++Measures;
        return Image::Measure(axis);
    }
    // The override is const, hence the mutable counter. It hands out no texture of its own.
    TexturePtr OwnTexture() const override {
        ++Gatherings;
        return nullptr;
    }
};

TEST_F(DrawnCanvasTest, AStillCanvasCostsNothingAndEveryChangeShows) {
    // The row gives the image a layout parent, so that measuring would be noticed as well as mesh
    // building.
    const Ui holder = Screen.Child("Holder").Row(0, Anchor::kCenter);
    const auto image = holder.Child("Image").Size(40).Add<CountedImage>();
    EXPECT_EQ(Seen({{0, 0}}), "w");
    // The first frame has to build everything. Clearing the counters after it leaves just the cost
    // of a frame in which nothing changed.
    image->Meshes = image->Measures = image->Gatherings = 0;
    Seen({});
    EXPECT_EQ(image->Meshes + image->Measures + image->Gatherings, 0);

    // Each round looks at the old side too: with x = 5 the image must be gone from -5 and present
    // at 5, which gives "kw".
    for (float x : {5.0f, -5.0f}) {
        holder->SetAnchoredPosition({x * kUnit, 0});
        EXPECT_EQ(Seen({{-x, 0}, {x, 0}}), "kw");
    }
    // Moving the holder must reuse the finished mesh and sizes. Gatherings is left out of this
    // sum, so the canvas may ask for textures again after a move.
    EXPECT_EQ(image->Meshes + image->Measures, 0);
    image->SetColor(kRed);
    EXPECT_EQ(Seen({{-5, 0}}), "r");
    image.GetObject().SetParent(nullptr);
    EXPECT_EQ(Seen({{-5, 0}}), "k");
}

TEST_F(DrawnCanvasTest, OrderGroupsAndSwitchedOffCanvases) {
    const Ui red = Screen.Picture({}, kRed);
    const auto green = Screen.Picture({}, kGreen).Add<CanvasGroup>();
    EXPECT_EQ(Seen({{0, 0}}), "g");
    red.GetObject().SetAsLastSibling();
    EXPECT_EQ(Seen({{0, 0}}), "r");
    // A sorting order of its own puts green above red again, although red is now the last sibling.
    // Half of green over full red then gives 0.5 of each.
    green.SortAt(1)->SetAlpha(0.5f);
    Seen({});
    EXPECT_TRUE(LooksLike(At(0, 0), {0.5f, 0.5f, 0}));
    // SortAt left a Canvas on the green object. Switching that canvas off takes the green away
    // with it and uncovers the red.
    green.GetObject().GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Seen({{0, 0}}), "r");
}

// The sprite is 30 by 30 with a border of 10: a red band on top, a green middle and blue
// elsewhere. Stretched over the frame, the border must stay 10 pixels wide while the middle grows.
TEST_F(DrawnCanvasTest, SlicedSpritesKeepTheirBorderAndStandUpright) {
    Resources::Override("Test/frame", R"(<svg width="30" height="30" data-border="10 10 10 10">
        <rect width="30" height="30" fill="#00f"/><rect width="30" height="10" fill="#f00"/>
        <rect x="10" y="10" width="10" height="10" fill="#0f0"/></svg>)",
                        "svg");
    const auto image = Screen.Picture("Test/frame");
    // 9.5 units are 95 pixels from the middle, inside the outermost 10 of a frame that reaches 100
    // each way. Red at the top also proves that the picture is not upside down.
    EXPECT_EQ(Seen({{0, 9.5f}, {0, 0}, {-9.5f, 0}, {0, -9.5f}}), "rgbb");
    image->SetFillMethod(Image::FillMethod::FromLeft);
    // Three quarters of 200 pixels end 150 from the left, which is 5 units right of the middle,
    // between the two points. The fill cuts the stretched picture and does not squeeze it.
    image->SetFillAmount(0.75f);
    EXPECT_EQ(Seen({{4.8f, 9.5f}, {5.2f, 9.5f}}), "rk");
}

TEST_F(DrawnCanvasTest, FillsUncoverTheRightPart) {
    using enum Image::FillMethod;
    const auto image = Screen.Picture({});
    // The letters go clockwise from the top right quarter. Radial fills start at the top: 0.2 is
    // 72 degrees and reaches the first point at 45 but not the next at 135, while 0.7 is 252
    // degrees and passes the third at 225. Not a number fills nothing, and 7 counts as full.
    const std::tuple<Image::FillMethod, float, const char*> cases[] = {
        {FromRight, 0.5f, "wwkk"}, {FromTop, 0.5f, "wkkw"}, {FromBottom, 0.5f, "kwwk"},
        {Radial, 0.2f, "wkkk"},    {Radial, 0.7f, "wwwk"},  {RadialCounterClockwise, 0.4f, "kkww"},
        {Radial, NAN, "kkkk"},     {Radial, 7, "wwww"}};
    for (const auto& [method, amount, expected] : cases) {
        image->SetFillMethod(method);
        image->SetFillAmount(amount);
        EXPECT_EQ(Seen({{5, 5}, {5, -5}, {-5, -5}, {-5, 5}}), expected) << amount;
    }
}

TEST_F(DrawnCanvasTest, MasksNestAndLeaveNothingBehind) {
    const Ui clip = Screen.Child("Clip").Size(200, 120).Clip();
    const Ui circle = clip.Picture("UI/Kit/circle").Size(160).With<Mask>(false);
    circle.Picture({}, kRed);
    // This mask lies inside the circle and covers its right half, x from 0 to 80, so the far
    // larger green picture may show there and nowhere else.
    circle.Picture({}).Right(80).With<Mask>(false).Picture({}, kGreen).Size(400);
    // A later mask uses the same stencil bit.
    Screen.Picture({}).At(Anchor::kTopLeft).Size(20).With<Mask>(false).Picture({}, kBlue).Size(900);
    // The third point is 89 pixels from the middle, outside the circle's radius of 80 but inside
    // the clip. The fourth is inside the circle but above the clip, which ends at 60. The last
    // lies in the corner mask, and blue at no other point shows that the mask holds its picture
    // in.
    EXPECT_EQ(Seen({{-3, 0}, {3, 0}, {7, 5.5f}, {0, 7}, {-9, 9}}), "rgkkb");
}

TEST_F(DrawnCanvasTest, ASoftMaskFollowsItsTexture) {
    const auto rightHalf = Texture::Painted({64, 64}, [](Vec2 uv) { return Color{1, 1, 1, uv.x > 0.5f ? 1.0f : 0}; });
    Screen.Picture({}, kRed).With<SoftMask>(rightHalf);
    // The second argument turns the mask round: blue shows where the texture is transparent, so
    // the two pictures fill opposite halves. The middle point sits on the step in alpha and is
    // neither pure colour.
    Screen.Child("Hole").With<SoftMask>(rightHalf, true).Picture({}, kBlue);
    EXPECT_EQ(Seen({{-5, 0}, {0, 0}, {5, 0}}), "b?r");
}

TEST_F(DrawnCanvasTest, OnlyPixelPerfectCanvasesSnapTheirEdgesToWholePixels) {
    // Both pictures start just short of the middle of pixel 80, so only snapping moves their left edge off it.
    Screen.Picture({}).Size(40, 20).At(Anchor::kCenter, 0.495f, 20);
    // A nested canvas with its own setting lets both behaviours be compared in one frame.
    const Ui loose = Screen.Child("Loose").Stretch();
    const auto canvas = loose.Add<Canvas>();
    canvas->SetPixelPerfect(false);
    loose.Picture({}).Size(40, 20).At(Anchor::kCenter, 0.495f, -20);
    // The left edges lie at 100 + 0.495 - 20 = 80.495, just before the sample at 80.5. Unsnapped,
    // the picture covers that pixel; snapped, it leaves it black.
    EXPECT_EQ(Seen({{-2, 2}, {-2, -2}}), "kw");

    // Without a value of its own the nested canvas follows its parent, first into snapping and
    // then, below, out of it.
    canvas->SetPixelPerfect(std::nullopt);
    EXPECT_EQ(Seen({{-2, -2}}), "k");
    Screen.GetObject().GetComponent<Canvas>()->SetPixelPerfect(false);
    EXPECT_EQ(Seen({{-2, 2}, {-2, -2}}), "ww");
}

TEST_F(DrawnCanvasTest, EffectsMaterialsAndRawTextures) {
    // Each picture has its own part of the frame, so that one drawing can check four features.
    Screen.Picture({}).Left(20).With<GradientEffect>(kRed, kBlue);
    // The white square spans 10 pixels each way from the middle. Its shadow, 20 lower, is the
    // green at 20 below.
    Screen.Picture({}).Size(20).With<ShadowEffect>(kGreen, Vec2{0, -20});
    const MaterialPtr additive = Material::Make("UI/Additive");
    additive->SetColor("_Tint", {0, 1, 1, 0});
    // The tint adds the green and blue that the red lacks, so the picture comes out white.
    Screen.Picture({}, kRed).At(Anchor::kTop).Size(20)->SetMaterial(additive);
    const auto lowerHalf = [](Vec2 uv) { return kGreen.WithAlpha(uv.y < 0.5f ? 1 : 0); };
    Screen.Child("Raw").Right(20).Add<RawImage>()->SetTexture(Texture::Painted({8, 8}, lowerHalf));
    EXPECT_EQ(Seen({{-9, 9.9f}, {-9, -9.9f}, {0, 0}, {0, -2}, {0, 9}, {9, -5}, {9, 5}}), "rbwgwgk");

    const MaterialPtr grey = Material::Make("UI/Adjusted");
    grey->SetFloat("_Saturation", 0);
    grey->SetFloat("_Multiplication", 4);
    // Without saturation the red becomes a grey, and four times that grey reads as white. This
    // picture comes last and so covers the others.
    Screen.Picture({}, kRed)->SetMaterial(grey);
    EXPECT_EQ(Seen({{0, 0}}), "w");
}

TEST_F(DrawnCanvasTest, AWorldCanvasIsDrawnByTheCamerasThatSeeItsLayer) {
    SceneObject& sign = SceneObject::Create("Sign");
    // 100 canvas units at 0.04 make 4 world units, so the sign at x = 5 spans 3 to 7: 6.5 is on it
    // and 2.5 is beside it.
    MakeWorldCanvas(sign, {100, 100}, 0.04f).Picture({}, kGreen);
    sign.SetPosition({5, 0, 0});
    // Mirrored upright and with no depth at all, the canvas must still be drawn.
    sign.SetLocalScale({0.04f, -0.04f, 0});
    EXPECT_EQ(Seen({{6.5f, 1.5f}, {2.5f, 0}}), "gk");
    Viewer.CullingMask = Layers::Bit(Layers::kUI);
    EXPECT_EQ(Seen({{5, 0}}), "k");
}

TEST_F(DrawnCanvasTest, AFullAtlasIsEmptiedWithoutLosingWhatIsShown) {
    Screen.Picture("UI/Kit/circle", kRed);
    Seen({});
    Atlas& atlas = Global<Atlas>();
    const Bitmap large{Vec2i{1500}, std::vector<uint8_t>(1500 * 1500 * 4)};
    const auto fill = [&] {
        // The loop runs once more than the number of pages kept, and each bitmap is too large to
        // share a page with another, so the atlas ends one page over.
        for (int page = 0; page <= Atlas::kKeptPages; ++page) atlas.Add(fmt::format("page {}", page), large);
    };
    fill();
    EXPECT_EQ(atlas.PageCount(), Atlas::kKeptPages + 1);
    // Drawing this frame empties the atlas, and the circle must be put back in the same frame. The
    // black corner shows that it is still a circle.
    EXPECT_EQ(Seen({{0, 0}, {9, 9}}), "rk");
    EXPECT_EQ(atlas.Find("page 1"), nullptr);

    // Having outgrown its pages, it keeps that many.
    fill();
    // The atlas is as full as before, but now page 1 survives the frame, so the same load does not
    // empty it each time.
    EXPECT_EQ(Seen({{0, 0}, {9, 9}}), "rk");
    EXPECT_NE(atlas.Find("page 1"), nullptr);
}

TEST_F(DrawnCanvasTest, PicturesOnDifferentPagesOfTheAtlasShareOneCall) {
    for (const auto& [name, colour] : {std::pair{"Test/red", "#f00"}, std::pair{"Test/green", "#0f0"}}) {
        Resources::Override(
            name, fmt::format(R"(<svg width="10" height="10"><rect width="10" height="10" fill="{}"/></svg>)", colour),
            "svg");
    }
    Atlas& atlas = Global<Atlas>();
    const Bitmap page{Vec2i{2000}, std::vector<uint8_t>(size_t{2000} * 2000 * 4)};
    Screen.Picture("Test/red").At(Anchor::kCenter, -50, 0).Size(40);
    Seen({});
    const int onePage = Device.Stats().DrawCalls;
    // The filler leaves no room beside it, which pushes the next picture on to a page of its own.
    // The page count below confirms that.
    EXPECT_EQ(atlas.Add("filler", page).Page, 1);
    Screen.Picture("Test/green").At(Anchor::kCenter, 50, 0).Size(80);
    EXPECT_EQ(Seen({{-5, 0}, {5, 0}}), "rg");
    EXPECT_EQ(atlas.PageCount(), 3);
    // One more picture from another page must not cost one more call.
    EXPECT_EQ(Device.Stats().DrawCalls, onePage);
}

TEST_F(DrawnCanvasTest, ABackdropDrawnInAFrameLeavesTheModelPicturesToTheNext) {
    Resources::Override("Test/figure", "sphere 1 #FF0000 glow\n", "model");
    Resources::Override("Test/backdrop", R"(<svg width="700" height="700"><rect width="700" height="700"/></svg>)",
                        "svg");
    // At 700 pixels the backdrop is slow enough to draw that it uses up the frame's share, and the
    // figure is put off.
    Screen.Picture("Test/backdrop").Size(700);
    Screen.Picture("Test/figure").Size(40);
    const int64_t waitsBefore = Global<Atlas>().SlowDrawWaits();
    EXPECT_EQ(Seen({{0, 0}}), "k");
    EXPECT_EQ(Global<Atlas>().SlowDrawWaits() - waitsBefore, 1);
    Seen({});
    // The count stays at 1 in the second frame, because the figure is drawn then and does not wait
    // again.
    EXPECT_EQ(Global<Atlas>().SlowDrawWaits() - waitsBefore, 1);
    EXPECT_FALSE(LooksLike(At(0, 0), Color::Black()));
}

TEST_F(DrawnCanvasTest, ModelPicturesAreDrawnAFewEachFrameUntilAllShow) {
    Resources::Override("Test/figure", "sphere 1 #FF0000 glow\n", "model");
    const Ui row = Screen.Child("Row").Row(0, Anchor::kCenter);
    std::vector<CountedImage*> images;
    for (int i = 0; i < 5; ++i) {
        // The sizes are 4, 8, 16, 32 and 64, so no two images can share a picture.
        images.push_back(&*row.Child("Figure").Size(4 << i).Add<CountedImage>());
        images.back()->SetSprite(Sprite::Find("Test/figure"));
    }
    const auto built = [&] {
        int total = 0;
        // Reading a counter also clears it, so each call to built tells of the frames since the
        // last one.
        for (CountedImage* image : images) total += std::exchange(image->Meshes, 0);
        return total;
    };
    // Each size is a picture of its own. Two are drawn a frame: the other images build again on each later frame until
    // theirs is drawn.
    const int64_t waitsBefore = Global<Atlas>().SlowDrawWaits();
    Seen({});
    EXPECT_EQ(built(), 5);
    // Of five pictures two are drawn and three wait. In the next frame two more are drawn and one
    // waits, which makes 4 in all.
    EXPECT_EQ(Global<Atlas>().SlowDrawWaits() - waitsBefore, 3);
    Seen({});
    EXPECT_EQ(built(), 3);
    Seen({});
    EXPECT_EQ(built(), 1);
    Seen({});
    EXPECT_EQ(built(), 0);
    EXPECT_EQ(Global<Atlas>().SlowDrawWaits() - waitsBefore, 4);
}

TEST_F(DrawnCanvasTest, BeneathACoverNewPicturesComeInOverSeveralFramesAndAboveItAtOnce) {
    Resources::Override("Test/backdrop", R"(<svg width="700" height="700"><rect width="700" height="700"/></svg>)",
                        "svg");
    Resources::Override("Test/red", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#f00"/></svg>)",
                        "svg");
    Resources::Override("Test/green", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#0f0"/></svg>)",
                        "svg");
    Screen.Picture("Test/backdrop").Size(700);
    Screen.Picture("Test/red").At(Anchor::kCenter, -50, 0).Size(40);
    const Ui above = Ui(SceneObject::Create("Cover")).With<Canvas>(Canvas::Mode::Screen, 5, CanvasScaler{Vec2{kSize}});
    above.Picture("Test/green").At(Anchor::kCenter, 50, 0).Size(40);
    // The two reds differ in size and are therefore separate pictures. The cover's red can show
    // while the one beneath still waits.
    above.Picture("Test/red").At(Anchor::kCenter, 50, 50).Size(20);

    Canvas::SetCoveredBelow(5);
    // The backdrop takes the frame's share: the red beneath waits, while all of the cover shows.
    EXPECT_EQ(Seen({{0, 0}, {-5, 0}, {5, 0}, {5, 5}}), "kkgr");
    EXPECT_EQ(Seen({{0, 0}, {-5, 0}, {5, 0}, {5, 5}}), "krgr");
    // The setting is static and outlives this test's canvases, so it has to be taken back. Nothing
    // on screen may change when it is.
    Canvas::SetCoveredBelow(std::nullopt);
    EXPECT_EQ(Seen({{0, 0}, {-5, 0}, {5, 0}, {5, 5}}), "krgr");
}

TEST_F(DrawnCanvasTest, ABadSpriteIsReportedOnceAndDrawsNothing) {
    Resources::Override("Test/broken", "not a picture", "png");
    // The absent path is asked for twice to prove that it is logged once. The broken one exists
    // but cannot be decoded.
    for (const char* path : {"Test/absent", "Test/absent", "Test/broken"}) Screen.Picture(path);
    EXPECT_EQ(Seen({{0, 0}}), "k");
    EXPECT_EQ(Logs.Count("Test/absent"), 1);
    EXPECT_TRUE(Logs.Claim("Test/absent") && Logs.Claim("Test/broken"));
    EXPECT_FALSE(Sprite::Find("Test/absent"));
    EXPECT_FALSE(Sprite::Decode("mail", "not a picture"));
}

}  // namespace
}  // namespace orbika::test
