#include "ui/windows/animation/unseen_preparation.h"

#include "engine/canvas/layout.h"
#include "ui/kit/meshes_ahead.h"

namespace orbika::ui {

Routine PrepareUnseen(Ref<CanvasGroup> group) {
    // Enough for a whole window in a frame or two; its pictures come in a frame's share at a time.
    constexpr int kGraphicsPerFrame = 70;
    // The frame that opens the window has built it, and has enough to do.
    co_await NextFrame();
    while (group && kit::IsUnseen(group->GetObject())) {
        // Built at the sizes that the frame which shows them will lay out.
        Layout::Flush();
        // Everything waits for a picture of its own, or nothing is left: the frame that shows the group builds the
        // rest.
        if (kit::BuildMeshesAhead(group->GetObject(), kGraphicsPerFrame, true) == 0) co_return;
        co_await NextFrame();
    }
}

}  // namespace orbika::ui
