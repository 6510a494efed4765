#pragma once

namespace orbika::ui {

// A view with pages, which a tutorial can turn.
class IScrollableView {
public:
    virtual ~IScrollableView() = default;

    virtual void SnapToPage(int pageIndex) = 0;
};

}  // namespace orbika::ui
