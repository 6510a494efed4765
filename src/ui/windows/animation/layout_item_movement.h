#pragma once

#include <vector>

#include "engine/canvas/layout_groups.h"
#include "engine/routines/routine.h"

namespace orbika::ui {

// Glides an item of a row or column to another place, in the same group or a second one, while the others make way.
class LayoutGroupItemMovementBehaviour : public Component {
public:
    struct Settings {
        Ref<RectTransform> Original;
        Ref<RectTransform> Destination;
        float AnimationTime = 0.5f;
        float StartDelay = 0.5f;
    };
    explicit LayoutGroupItemMovementBehaviour(Settings settings) : _settings(std::move(settings)) {}

    // Within one group the index is counted without the item. A call for an item that is moving is ignored.
    void MoveItem(SceneObject& item, int siblingIndex, bool animatedItemIsAboveOthers, Callback<> onComplete = {});

private:
    // The gap closes at `Origin` as it opens at `Destination`.
    struct Move {
        Ref<SceneObject> Item;
        Vec2 Size;
        Ref<LayoutElement> Origin;
        Ref<LayoutElement> Destination;

        bool IsIntact() const { return Item && Origin && Destination; }
    };

    void OnDisable() override;
    bool IsWithinOneGroup() const { return _settings.Original == _settings.Destination; }
    Routine Animate(Move move, Callback<> onComplete);
    static void OnTick(const Move& move, float progress);
    void OnAnimationDone(const Move& move);

    Settings _settings;
    std::vector<Move> _activeMoves;
};

}  // namespace orbika::ui
