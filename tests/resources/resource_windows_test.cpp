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
};

// Every text and the button of the low-power popup keep the window's padding from its edges.
TEST_F(ResourceWindowsTest, TheLowPowerPopupKeepsItsContentOffTheEdges) {
    Get<ui::OpenWindowSignal>().Open<LowPowerPopup>({});
    StepSeconds(1);
    const Ref<LowPowerPopup> window = FindComponent<LowPowerPopup>();
    ASSERT_TRUE(window && window->IsActiveAndEnabled());
    const Ref<SceneObject> frame = window->GetObject().Find("Popup");
    const Ref<SceneObject> body = frame ? frame->Find("Body") : nullptr;
    ASSERT_TRUE(body);
    const Rect outer = frame->GetComponent<RectTransform>()->ScreenRect();
    // The frame is 820 units wide; its content stands at least the kit's padding inside it.
    const float margin = outer.Width() * theme::kPadding / 820 - 0.5f;
    int checked = 0;
    for (SceneObject* child : body->Children()) {
        const Rect inner = child->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(inner.Min.x - outer.Min.x, margin) << child->Name();
        EXPECT_GE(outer.Max.x - inner.Max.x, margin) << child->Name();
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace orbika::resources
