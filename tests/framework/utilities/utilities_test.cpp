/*
 * Exercises helpers that have little to do with each other, one group per test: enum attachments,
 * scroll arithmetic, picture downloads, folder copies, small scene components and named colours.
 * The tests share nothing but the world fixture, whose files and scripted network serve the folder
 * and download tests.
 */
#include <gmock/gmock.h>

#include "engine/canvas/ui_builder.h"
#include "framework/editor/color_utility.h"
#include "framework/editor/editor_support.h"
#include "framework/utilities/directory_utils.h"
#include "framework/utilities/extensions.h"
#include "framework/utilities/scroll_rect_extensions.h"
#include "framework/utilities/small_components.h"
#include "framework/utilities/texture_download.h"
#include "platform/files.h"
#include "platform/network/network.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

using ::testing::ElementsAre;
using UtilitiesTest = test::WorldTest;

enum class Fruit { Apple, Pear };
ORBIKA_ENUM(Fruit, Apple, Pear)
ORBIKA_ENUM_DESCRIPTIONS(Fruit, {Apple, "red"}, {Pear, "green"}, {Apple, "round"})

std::vector<std::pair<Fruit, TypeId>> LinkedTypesOf(Fruit) { return {{Fruit::Pear, TypeId::Of<int>()}}; }

TEST_F(UtilitiesTest, EnumAttachmentsAreCountedPerMember) {
    // The index counts within one member: Apple has "red" at 0 and "round" at 1. Pear has only
    // "green" at 0, so index 1 falls back to the member's name.
    EXPECT_EQ(EnumsExtension::ToDescription(Fruit::Apple, 1), "round");
    EXPECT_EQ(EnumsExtension::ToDescription(Fruit::Pear, 1), "Pear");
    EXPECT_EQ(EnumsExtension::GetLinkedType(Fruit::Pear), TypeId::Of<int>());
    // The overload of LinkedTypesOf above lists Pear alone, so Apple has no linked type.
    EXPECT_FALSE(EnumsExtension::GetLinkedType(Fruit::Apple));
}

TEST_F(UtilitiesTest, ScrollingCentresAnItemAsFarAsTheContentAllows) {
    using namespace ScrollRectExtensions;
    const Ui viewport = MakeScreenCanvas(SceneObject::Create("Canvas")).Child("Viewport").Size(400);
    const Ui content = viewport.Child("Content").Top(1400);
    const Ui middle = content.Child("Middle").Size(100).At(Anchor::kCenter, 0, 200);
    const Ui last = content.Child("Last").Bottom(100);
    ScrollView& scroll = *viewport.Add<ScrollView>(content);

    // The content is 1400 high in a viewport of 400, which leaves 1000 to scroll. The item's
    // centre is 700 + 200 = 900 above the content's bottom, so the viewport's lower edge belongs
    // at 900 - 200 = 700, and 700 / 1000 = 0.7.
    ScrollToCenter(scroll, *middle);
    EXPECT_NEAR(scroll.NormalizedPosition(kVertical), 0.7f, 1e-4);
    // The same answer after scrolling shows that the result does not depend on where the view
    // stands.
    EXPECT_NEAR(GetNormalizedPositionToCenter(scroll, *middle), 0.7f, 1e-4);
    // The last item's centre is 50 above the bottom, which would put the viewport's edge at 50 -
    // 200 = -150. The position is held at 0 instead.
    EXPECT_EQ(GetNormalizedPositionToCenter(scroll, *last), 0);
    // The content is exactly as wide as the viewport.
    EXPECT_EQ(NormalizeScrollDistance(scroll, kHorizontal, 50), 0);
}

TEST_F(UtilitiesTest, ADownloadGivesAPictureOrTheRequestsError) {
    using namespace std::string_literals;
    // The s suffix is needed because the picture contains zero bytes: a string made from a plain
    // character pointer would end at the first one.
    const std::string onePixel =
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89"
        "\0\0\0\nIDATx\x9c\x63\0\x01\0\0\x05\0\x01\r\n-\xb4\0\0\0\0IEND\xae\x42`\x82"s;
    Host.Network().ScriptedHttp = [&](const platform::HttpRequest& request) -> platform::HttpResponse {
        if (request.Url.ends_with("missing")) return {.Status = 404, .Error = "HTTP 404"};
        // A status of 200 is not enough for success. The page answers with a body that does not
        // decode, and the download has to report that as its own error.
        return {.Status = 200, .Body = request.Url.ends_with("picture") ? onePixel : "<html>"};
    };
    std::vector<std::string> outcomes;
    for (const char* url : {"http://127.0.0.1/picture", "http://127.0.0.1/missing", "http://127.0.0.1/page"}) {
        const auto record = [&](const TextureDownload& got) { outcomes.push_back(got.Picture ? "ok" : got.Error); };
        WebRequestTextureWrapper::GetTextureAsync(url, {this, record});
    }
    StepFrames(2);
    EXPECT_THAT(outcomes, ElementsAre("ok", "HTTP 404", "The answer is not a picture."));
}

TEST_F(UtilitiesTest, FoldersAreCopiedAndCleared) {
    platform::Files& files = Host.Files();
    // The content is a bare 7 so that a copied file can also be read back as JSON.
    for (const char* path : {"a/top", "a/deep/keep", "a/deep/drop", "a/gone/drop", "a/spared/drop"})
        files.Write(path, "7");

    DirectoryUtils::DirectoryCopy("a", "flat", false, false);
    EXPECT_THAT(files.ListFilesAtAnyDepth("flat"), ElementsAre("top"));
    // The file copied by the first call is already there and overwriting is off, so this copy
    // fails; the one that allows overwriting goes through. A missing source fails whatever the
    // flags are.
    EXPECT_THROW(DirectoryUtils::DirectoryCopy("a", "flat", true, false), platform::FileError);
    EXPECT_THROW(DirectoryUtils::DirectoryCopy("nowhere", "flat", true, true), platform::FileError);
    DirectoryUtils::DirectoryCopy("a", "flat", true, true);
    EXPECT_EQ(FrameworkJson::DeserializeData<int>("nowhere", "flat/deep", "keep"), 7);

    // Files named keep and the whole spared folder are left alone. The folder deep stays because
    // it still holds a file, while gone ends up empty and is removed. Without exceptions, as in
    // the last call, the folder itself goes too.
    DirectoryUtils::DirectoryClear("a", true, {"keep"}, {"spared"});
    EXPECT_THAT(files.ListFilesAtAnyDepth("a"), ElementsAre("deep/keep", "spared/drop"));
    EXPECT_FALSE(files.FolderExists("a/gone"));
    DirectoryUtils::DirectoryClear("a", true);
    EXPECT_FALSE(files.FolderExists("a"));
}

TEST_F(UtilitiesTest, SmallComponentsDriveTheirRendererOrRemoveThemselves) {
    SceneObject& foam = SceneObject::Create("Foam");
    MeshRenderer& renderer = foam.AddComponent<MeshRenderer>(nullptr, Material::Make("FoamRings"));
    foam.AddComponent<FaomBehaviour>(FaomBehaviour::Settings{.Count = 12});
    foam.AddComponent<TextureOffset>(0.5f);
    const Ref<Component> helper = SceneObject::Create("Helper").AddComponent<Utils::DebugView>();

    StepSeconds(1);
    // The count is written to the renderer's own property block, while the offset moves on the
    // shared material: 0.5 per second for one second, give or take a frame.
    EXPECT_EQ(renderer.GetPropertyBlock().GetFloat("_Count"), 12);
    EXPECT_NEAR(renderer.SharedMaterial()->TextureOffset().x, 0.5f, 0.01f);
    EXPECT_FALSE(helper);
}

TEST_F(UtilitiesTest, ColorsAreFoundByNameAndNamesByColor) {
    // Case, outer spaces and underscores do not matter in a name, but a doubled inner space does.
    // A failed lookup still writes its output, as black.
    EXPECT_EQ(ColorUtility::GetColor(" Cloudy_Blue "), Color::Hex(0xacc2d9));
    Color missed;
    EXPECT_FALSE(ColorUtility::TryGetColor("cloudy  blue", missed));
    EXPECT_EQ(missed, Color::Black());
    // The alpha of 0 is ignored when a colour is matched to a name.
    EXPECT_EQ(ColorUtility::FindColor(Color::Hex(0x7e1e9b, 0)), "purple");
    EXPECT_EQ(BackgroundStyle().GetStyle("robin's egg")->PixelAt(0, 0), Color::Hex(0x6dedfd));
}

}  // namespace
}  // namespace orbika::framework
