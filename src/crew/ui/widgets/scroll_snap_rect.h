#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/controls/scroll_view.h"
#include "engine/injection/view.h"
#include "engine/input/pointer_event.h"

// Turns a scroll view whose content holds one child per page into a pager with a dot for each page.
namespace orbika::crew {

// A single dot that slides along the row of dots as the pages move.
class ScrollSnapRectDotsBehaviour : public Component {
public:
    explicit ScrollSnapRectDotsBehaviour(Ref<RectTransform> activeDot) : _activeDot(std::move(activeDot)) {}

    void Initialize(int pageCount, Vec2 startDotPosition, Vec2 dotSpacing, Vec2 onePageSize);
    void UpdateActiveDotPosition(Vec2 position);

private:
    Ref<RectTransform> _activeDot;
    Vec2 _containerSize{0};
    Vec2 _onePageSize{0};
    Vec2 _dotContainerSize{0};
    Vec2 _startDotPosition{0};
};

class ScrollSnapRect : public Component, public IDragHandler {
public:
    struct Settings {
        // Taken off each page's width.
        int PagesOffset = 0;
        int StartingPage = 0;
        // A flick is shorter than this, and longer than the distance.
        float FastSwipeThresholdTime = 0.3f;
        int FastSwipeThresholdDistance = 100;
        float DecelerationRate = 10;
        // How fast a glide that has passed its page comes back.
        float ReverseRate = 1.05f;
        Sprite UnselectedPage;
        Sprite SelectedPage;
        Ref<SceneObject> PageSelectionIcons;
        Ref<ScrollSnapRectDotsBehaviour> DotsBehaviour;
        Ref<Button> PrevButton;
        Ref<Button> NextButton;
    };

    ScrollSnapRect(Ref<ScrollView> scrollView, Settings settings)
        : _scrollRectComponent(std::move(scrollView)), _settings(std::move(settings)) {}

    // -1 starts at the starting page.
    void Initialize(int customPage = -1);
    void SetPage(int index);
    void SnapToPage(int index) { SetPage(index); }
    void LerpToPage(int index);
    void NextScreen() { LerpToPage(_currentPage + 1); }
    void PreviousScreen() { LerpToPage(_currentPage - 1); }
    int GetNearestPage() const;
    void SetPageSelection(int index);

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return _pageCount; }
    bool IsGliding() const { return _lerp; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void Update() override;
    void SetPagePositions();
    void InitPageSelection();
    Vec2 ContentPosition() const;
    void MoveContent(Vec2 position);

    Ref<ScrollView> _scrollRectComponent;
    Settings _settings;
    int _fastSwipeThresholdMaxLimit = 0;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vec2 _lerpTo{0};
    std::vector<Vec2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vec2 _startPosition{0};
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = 0;
    std::vector<Ref<Image>> _pageSelectionImages;
    Vec2 _lerpStartVector2{0};
    float _localReverseMultiplier = 1;
    bool _isInitialized = false;
};

// A row of dots under a pager, with the sliding one on top. Fill `Dots` with one child per page before `Initialize`.
struct PageDots {
    Ref<SceneObject> Dots;
    Ref<ScrollSnapRectDotsBehaviour> Behaviour;
};
PageDots AddPageDots(Ui parent);
// The dot of one page.
void AddPageDot(const Ref<SceneObject>& dots);

}  // namespace orbika::crew
