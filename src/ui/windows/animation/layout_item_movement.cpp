/*
 * Moves an item between places in layout groups: two empty placeholders trade size while the item,
 * taken out of the layout, glides to the growing one. `MoveItem` sets this up and starts
 * `Animate`, which runs until the item arrives or one of the three objects is gone.
 * `OnAnimationDone` then puts the item back into the layout and removes the placeholders.
 * `OnDisable` does the same for the moves still listed in `_activeMoves`.
 */
#include "ui/windows/animation/layout_item_movement.h"

#include "engine/core/world.h"

namespace orbika::ui {
namespace {

LayoutElement& CreateEmptyItem(RectTransform& group, int siblingIndex, const RectTransform& item) {
    SceneObject& placeholder = group.GetObject().AddChild("empty item");
    RectTransform::Of(placeholder).SetPivot(item.Pivot());
    placeholder.SetSiblingIndex(siblingIndex);
    return placeholder.AddComponent<LayoutElement>();
}

}  // namespace

void LayoutGroupItemMovementBehaviour::MoveItem(SceneObject& item, int siblingIndex, bool animatedItemIsAboveOthers,
                                                Callback<> onComplete) {
    if (std::ranges::count(_activeMoves, Ref<SceneObject>(item), &Move::Item) > 0) return;

    const RectTransform& rect = RectTransform::Of(item);
    // The item still counts as a child here. In A B C D, moving A to index 2 means between C and
    // D, so the placeholder needs index 3.
    if (IsWithinOneGroup() && item.SiblingIndex() < siblingIndex) ++siblingIndex;
    Move move{.Item = item, .Size = rect.Size()};
    move.Destination = CreateEmptyItem(*_settings.Destination, siblingIndex, rect);
    // Made second, so that the item's index already includes the destination placeholder if that
    // went in before it.
    move.Origin = CreateEmptyItem(*_settings.Original, item.SiblingIndex(), rect);
    _activeMoves.push_back(move);

    item.GetOrAddComponent<LayoutElement>().SetIgnoreLayout(true);
    item.SetParent(&_settings.Destination->GetObject());
    if (!IsWithinOneGroup()) {
        item.SetSiblingIndex(move.Destination->GetObject().SiblingIndex());
    } else if (animatedItemIsAboveOthers) {
        item.SetAsLastSibling();
    } else {
        item.SetAsFirstSibling();
    }
    // Sets the sizes before the start delay: the origin holds the item's full size, so the others
    // stay put until the glide starts.
    OnTick(move, 0);
    StartRoutine(Animate(move, std::move(onComplete)));
}

Routine LayoutGroupItemMovementBehaviour::Animate(Move move, Callback<> onComplete) {
    const Vec3 start = move.Item->LocalPosition();
    co_await WaitSeconds(_settings.StartDelay);

    for (float progress = 0; progress < 1 && move.IsIntact();) {
        progress = std::min(progress + Time::Delta() / _settings.AnimationTime, 1.0f);
        // The target is read again each frame, because it shifts as the placeholders change size.
        move.Item->SetLocalPosition(glm::mix(start, move.Destination->GetObject().LocalPosition(), progress));
        OnTick(move, progress);
        co_await NextFrame();
    }
    OnAnimationDone(move);
    // Not reached when `OnDisable` ends the move, and skipped when the item is gone.
    if (move.Item) onComplete();
}

void LayoutGroupItemMovementBehaviour::OnTick(const Move& move, float progress) {
    move.Destination->SetMinSize(move.Size * progress);
    move.Origin->SetMinSize(move.Size * (1 - progress));
}

void LayoutGroupItemMovementBehaviour::OnAnimationDone(const Move& move) {
    if (move.Item && move.Destination) {
        const SceneObject& place = move.Destination->GetObject();
        move.Item->SetLocalPosition(place.LocalPosition());
        if (IsWithinOneGroup()) move.Item->SetSiblingIndex(place.SiblingIndex());
    }
    if (move.Item) move.Item->GetOrAddComponent<LayoutElement>().SetIgnoreLayout(false);
    for (const Ref<LayoutElement>& placeholder : {move.Origin, move.Destination}) {
        if (!placeholder) continue;
        // It lasts until the end of the frame, but must leave this frame's layout.
        placeholder->SetIgnoreLayout(true);
        placeholder->GetObject().Destroy();
    }
    std::erase_if(_activeMoves, [&](const Move& active) { return active.Item == move.Item; });
}

// The routines end here, and the list would come back with its gaps.
void LayoutGroupItemMovementBehaviour::OnDisable() {
    StopAllRoutines();
    // The list is swapped out first, since `OnAnimationDone` erases from `_activeMoves` and would
    // disturb a loop over it.
    for (const Move& move : std::exchange(_activeMoves, {})) OnAnimationDone(move);
}

}  // namespace orbika::ui
