#include "engine/canvas/rect_transform.h"
#include "resources/ui/control_panel.h"
#include "support/game_test.h"
#include "ui/api/window_services.h"
#include "ui/kit/theme.h"

namespace orbika::resources {
namespace {

class ResourceWindowsTest : public test::GameTest {
protected:
    void SetUp() override { Boot(); }

    // The texts, rows and buttons of a window keep the window's padding from its edges.
    template <class Window>
    void ExpectContentOffTheEdges(float frameWidth, size_t parts);
};

template <class Window>
void ResourceWindowsTest::ExpectContentOffTheEdges(float frameWidth, size_t parts) {
    SCOPED_TRACE(TypeId::Of<Window>().Name());
    Get<ui::OpenWindowSignal>().Open<Window>({});
    StepSeconds(1);
    const Ref<Window> window = FindComponent<Window>();
    ASSERT_TRUE(window && window->IsActiveAndEnabled());
    const Ref<SceneObject> frame = window->GetObject().Find("Popup");
    const Ref<SceneObject> body = frame ? frame->Find("Body") : nullptr;
    ASSERT_TRUE(body);
    const Rect outer = frame->GetComponent<RectTransform>()->ScreenRect();
    const float margin = outer.Width() * theme::kPadding / frameWidth - 0.5f;
    for (SceneObject* child : body->Children()) {
        const Rect inner = child->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(inner.Min.x - outer.Min.x, margin) << child->Name();
        EXPECT_GE(outer.Max.x - inner.Max.x, margin) << child->Name();
    }
    EXPECT_EQ(body->Children().size(), parts);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
}

TEST_F(ResourceWindowsTest, TheLowPowerPopupAndTheControlPanelKeepTheirContentOffTheEdges) {
    ExpectContentOffTheEdges<LowPowerPopup>(820, 3);
    ExpectContentOffTheEdges<ControlPanelView>(theme::kPopupWidth, 5);
}

}  // namespace
}  // namespace orbika::resources
