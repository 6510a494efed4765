#pragma once

#include "engine/injection/view.h"

namespace orbika {
class Text;
}

namespace orbika::shop {

// A badge with a count, such as the keys waiting in the shop. Put it on the badge's own object, which it shows and
// hides; above `maxNumber` it reads "99+".
class NumberedAlertView : public View {
public:
    explicit NumberedAlertView(Ref<Text> label, int maxNumber = 99) : _label(std::move(label)), _maxNumber(maxNumber) {}

    // Hidden for 0 or less.
    void Show(int number);
    void Hide();

private:
    Ref<Text> _label;
    int _maxNumber;
};

}  // namespace orbika::shop
