/*
 * Builds a column of three overlapping arrows, hidden at first, and hands their images to the view
 * that animates them and the tag to a marker.
 */
#include "tutorial/api/lesson_props.h"

#include "tutorial/api/markers.h"
#include "tutorial/views/scene_components.h"

namespace orbika::tutorial {

void AddProductivityArrows(Ui parent, std::string tag) {
    constexpr float kArrowSize = 28;
    constexpr float kOverlap = 8;
    // Three arrows less two overlaps: 3 * 28 - 2 * 8 = 68, matching the column's negative spacing.
    const Ui column = parent.Child("ProductivityArrows")
                          .At(Anchor::kCenter)
                          .Size(kArrowSize, 3 * kArrowSize - 2 * kOverlap)
                          .Column(-kOverlap, Anchor::kCenter)
                          .Hidden();
    Ref<Image> arrows[3];
    // The lowest lights up first.
    for (int i = 2; i >= 0; --i) {
        // Starts fully transparent, so showing the column alone reveals no arrow.
        arrows[i] = column.Picture("UI/Icons/ui_icn_upgrade_arrow", Color::White().WithAlpha(0)).Size(kArrowSize);
    }
    auto& view = column.GetObject().AddComponent<ArrowsProductivityView>();
    view.arrowImage1 = arrows[0];
    view.arrowImage2 = arrows[1];
    view.arrowImage3 = arrows[2];
    column.Add<PointerMarkerView>(std::move(tag));
}

}  // namespace orbika::tutorial
