/*
 * Makes a scroll view's content come to rest on whole pages and marks the current page in a row of
 * dots. `Initialize` measures the pages into `_pagePositions`, the table that jumps, glides and
 * the nearest-page search all read, so the page and dot children have to exist before it runs.
 * Drags and buttons end in `LerpToPage`, which only sets a target; `Update` then moves the content
 * there frame by frame and refreshes the dots on the way.
 */
#include "crew/ui/widgets/scroll_snap_rect.h"

#include <cmath>

#include "engine/canvas/layout.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

constexpr float kDotSize = 22;
constexpr float kDotGap = 18;

}  // namespace

void ScrollSnapRectDotsBehaviour::Initialize(int pageCount, Vec2 startDotPosition, Vec2 dotSpacing, Vec2 onePageSize) {
    _startDotPosition = startDotPosition;
    _onePageSize = onePageSize;
    // The travel from first to last has one step fewer than there are pages: 3 pages with a step
    // of -1000 give -2000, and dots 40 apart give a row of 80.
    _containerSize = onePageSize * static_cast<float>(pageCount - 1);
    _dotContainerSize = dotSpacing * static_cast<float>(pageCount - 1);
    UpdateActiveDotPosition({0, 0});
}

// Maps the content's travel onto the row in proportion: with a travel of -2000 and a row of 80,
// content at -500 puts the dot 20 past the first one, halfway to the second.
void ScrollSnapRectDotsBehaviour::UpdateActiveDotPosition(Vec2 position) {
    Vec2 shift{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float value = position[axis] / _containerSize[axis] * _dotContainerSize[axis];
        // The axis that the pages do not move along divides 0 by 0; the resulting NaN counts as no
        // shift.
        shift[axis] = std::isfinite(value) ? value : 0;
    }
    const Vec3 at = _activeDot->GetObject().Position();
    _activeDot->GetObject().SetPosition({_startDotPosition + shift, at.z});
}

void ScrollSnapRect::OnCreate() {
    // A click before `Initialize` does nothing, as the page count is still 0 and `LerpToPage`
    // returns.
    if (_settings.NextButton) _settings.NextButton->OnClick.Add(this, &ScrollSnapRect::NextScreen);
    if (_settings.PrevButton) _settings.PrevButton->OnClick.Add(this, &ScrollSnapRect::PreviousScreen);
}

Vec2 ScrollSnapRect::ContentPosition() const { return _scrollRectComponent->Content().AnchoredPosition(); }

void ScrollSnapRect::MoveContent(Vec2 position) { _scrollRectComponent->Content().SetAnchoredPosition(position); }

void ScrollSnapRect::Initialize(int customPage) {
    ScrollView& view = *_scrollRectComponent;
    _pageCount = view.Content().GetObject().ChildCount();
    if (view.Horizontal == view.Vertical) {
        Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    } else {
        _horizontal = view.Horizontal;
    }
    _lerp = false;
    // Has to precede `SetPage`, which indexes the positions measured here.
    SetPagePositions();
    SetPage(customPage == -1 ? _settings.StartingPage : customPage);
    InitPageSelection();

    const Ref<ScrollSnapRectDotsBehaviour>& dots = _settings.DotsBehaviour;
    if (dots && _showPageSelection && _pageSelectionImages.size() >= 2) {
        // The dots stand in a row of their own, so they are measured on screen.
        const Vec2 first = Vec2(_pageSelectionImages[0]->GetObject().Position());
        const Vec2 second = Vec2(_pageSelectionImages[1]->GetObject().Position());
        const Vec2 onePage = _pagePositions.size() >= 2 ? _pagePositions[1] - _pagePositions[0] : Vec2{0};
        dots->Initialize(_pageCount, first, second - first, onePage);
        dots->GetObject().SetActive(true);
    } else if (dots) {
        // One page, or none: nothing to slide between.
        dots->GetObject().SetActive(false);
    }
    // Comes after the sliding dot's object is switched on or off, because `SetPageSelection`
    // chooses its way of painting by that. It also takes the dot from the first page, where its
    // own `Initialize` left it, to the current one.
    SetPageSelection(_currentPage);
    _isInitialized = true;
}

void ScrollSnapRect::SetPagePositions() {
    ScrollView& view = *_scrollRectComponent;
    // Pending layout is settled first, so that the viewport's size is current when it is read.
    Layout::Flush();
    const Vec2 viewport = view.Viewport().GetRect().Size();
    _pagePositions.clear();
    SceneObject& content = view.Content().GetObject();
    if (_horizontal) {
        // Fractions are cut off, so pages and steps are whole units: a viewport of 1080.6 with an
        // offset of 80 gives pages of 1000 at 0, -1000, -2000.
        const int width = static_cast<int>(viewport.x) - _settings.PagesOffset;
        _fastSwipeThresholdMaxLimit = width;
        for (int i = 0; i < _pageCount; ++i) {
            UiBuilding::Fix(RectTransform::Of(*content.Children()[i]), kHorizontal, static_cast<float>(width));
            _pagePositions.push_back({static_cast<float>(-i * width), 0});
        }
    } else {
        const int height = static_cast<int>(viewport.y);
        _fastSwipeThresholdMaxLimit = height;
        for (int i = 0; i < _pageCount; ++i) {
            UiBuilding::Fix(RectTransform::Of(*content.Children()[i]), kVertical, static_cast<float>(height));
            // Later pages lie further down, so the content moves up to show them and the positions
            // grow, where horizontal ones fall.
            _pagePositions.push_back({0, static_cast<float>(i * height)});
        }
    }
    Layout::Flush();
}

void ScrollSnapRect::SetPage(int index) {
    if (_pageCount == 0) return;
    index = std::clamp(index, 0, _pageCount - 1);
    MoveContent(_pagePositions[index]);
    _currentPage = index;
}

void ScrollSnapRect::LerpToPage(int index) {
    if (_pageCount == 0) return;
    index = std::clamp(index, 0, _pageCount - 1);
    _lerpTo = _pagePositions[index];
    _lerp = true;
    // Set when the glide starts, not when it arrives, so a second `NextScreen` on the way goes one
    // page further.
    _currentPage = index;
    _localReverseMultiplier = 1;
    // Kept for its signs: `Update` compares them with the present offset to tell whether the
    // content has passed the target.
    _lerpStartVector2 = ContentPosition() - _lerpTo;
}

void ScrollSnapRect::Update() {
    if (!_isInitialized || !_lerp) return;
    const Vec2 position = ContentPosition();
    if (_localReverseMultiplier == 1) {
        const Vec2 offset = position - _lerpTo;
        for (int axis = 0; axis < 2; ++axis) {
            // A negative product means that the content now lies on the other side of the target
            // from where it started.
            if (offset[axis] * _lerpStartVector2[axis] < 0) _localReverseMultiplier = _settings.ReverseRate;
        }
    } else {
        // Grows with each frame after the target was passed: a rate of 1.05 gives 1.05, then
        // 1.1025, so the return speeds up.
        _localReverseMultiplier *= _settings.ReverseRate;
    }
    // The share of the remaining way covered in this frame: a rate of 10 and a frame of 0.02 s
    // give 0.2. The upper bound keeps a long frame from stepping over the target.
    const float t = std::clamp(_settings.DecelerationRate * Time::Delta() * _localReverseMultiplier, 0.0f, 1.0f);
    const Vec2 next = position + t * (_lerpTo - position);
    MoveContent(next);
    const Vec2 left = _lerpTo - next;
    // The squared distance is compared, so the glide ends within about 0.03 units; approaching by
    // shares alone would hardly ever land exactly.
    if (glm::dot(left, left) < 0.001f) {
        MoveContent(_lerpTo);
        _scrollRectComponent->StopMovement();
        _lerp = false;
        _localReverseMultiplier = 1;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

int ScrollSnapRect::GetNearestPage() const {
    const Vec2 position = ContentPosition();
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i) {
        const Vec2 offset = _pagePositions[i] - position;
        const float distance = glm::dot(offset, offset);
        // A tie keeps the lower index: halfway between pages 0 and 1 the answer is 0. Without
        // pages it is 0 too.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = _settings.UnselectedPage && _settings.SelectedPage;
    _pageSelectionImages.clear();
    if (!_showPageSelection) return;
    const Ref<SceneObject>& icons = _settings.PageSelectionIcons;
    if (!icons || icons->ChildCount() != _pageCount) {
        Log::Warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    for (int i = 0; i < _pageCount; ++i) {
        Ref<Image> image = icons->Children()[i]->GetComponent<Image>();
        if (!image) {
            Log::Warning("Page selection icon at position {} is missing Image component", i);
        }
        // A missing image is stored as null all the same, so that indices still match the pages;
        // `paint` skips it.
        _pageSelectionImages.push_back(image);
    }
    // No page is marked yet, so the first `SetPageSelection` cannot be taken for a repeat and has
    // no old dot to repaint.
    _previousPageSelectionIndex = -1;
}

void ScrollSnapRect::SetPageSelection(int index) {
    if (!_showPageSelection) return;
    auto paint = [this](int at, const Sprite& sprite, Color color) {
        if (at < 0 || at >= static_cast<int>(_pageSelectionImages.size()) || !_pageSelectionImages[at]) return;
        _pageSelectionImages[at]->SetSprite(sprite);
        _pageSelectionImages[at]->SetColor(color);
    };
    const Color unselected = theme::kTextSecondary.WithAlpha(0.5f);
    // With the sliding dot on, the dots beneath it all stay unselected. There is no early return
    // for an unchanged index here, since the content moves while the nearest page stays the same.
    if (_settings.DotsBehaviour && _settings.DotsBehaviour->GetObject().IsActiveSelf()) {
        _settings.DotsBehaviour->UpdateActiveDotPosition(ContentPosition());
        paint(_previousPageSelectionIndex, _settings.UnselectedPage, unselected);
        paint(index, _settings.UnselectedPage, unselected);
        _previousPageSelectionIndex = index;
        return;
    }
    if (index == _previousPageSelectionIndex) return;
    paint(_previousPageSelectionIndex, _settings.UnselectedPage, unselected);
    paint(index, _settings.SelectedPage, Color::White());
    _previousPageSelectionIndex = index;
}

void ScrollSnapRect::OnBeginDrag(const PointerEvent&) {
    // Stops a glide under way, which would otherwise pull the content against the drag.
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::OnDrag(const PointerEvent&) {
    // Time and start position are taken at the first move, not at the press, so holding still
    // beforehand does not spoil a flick.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = Time::Unscaled();
        _startPosition = ContentPosition();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::OnEndDrag(const PointerEvent&) {
    const Vec2 position = ContentPosition();
    // Positive means towards the next page in either direction: content dragged from x -1000 to
    // -1200 gives 200, which counts as a flick if it was quick and a page is wider than 200.
    const float difference = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    const bool isFlick = Time::Unscaled() - _timeStamp < _settings.FastSwipeThresholdTime &&
                         std::abs(difference) > static_cast<float>(_settings.FastSwipeThresholdDistance) &&
                         std::abs(difference) < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (isFlick) {
        // A flick counts from `_currentPage`, not from the nearest page; at either end the clamp
        // in `LerpToPage` brings the content back to the same page.
        if (difference > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

PageDots AddPageDots(Ui parent) {
    const Ui root = parent.Child("PageDots").Height(kDotSize + 8);
    const Ui dots = root.Child("Dots").Stretch(0).Row(kDotGap, Anchor::kCenter);
    // A child of the root, not of `Dots`: there the row would lay it out, and `InitPageSelection`
    // would count it as one icon too many.
    const auto active = root.Picture(kit::art::kCircle, theme::kText).Named("ActiveDot");
    active.At(Anchor::kLeft, 0, 0).Size(kDotSize).Pivot(Anchor::kCenter);
    return {dots.GetObject(),
            root.GetObject().AddComponent<ScrollSnapRectDotsBehaviour>(Ref<RectTransform>(active.GetRectTransform()))};
}

void AddPageDot(const Ref<SceneObject>& dots) {
    Ui(*dots).Picture(kit::art::kCircle, theme::kTextSecondary.WithAlpha(0.5f)).Named("Dot").Size(kDotSize);
}

}  // namespace orbika::crew
