#pragma once

#include "station/api/builder_windows.h"
#include "ui/windows/window.h"

namespace orbika::station {

// Says that every robot is busy, and offers to speed one's job up.
class BuilderNotificationPopUpWindow : public ui::BaseAnimatedOptionsWindow<BuilderNotificationPopUpWindowOptions> {
public:
    explicit BuilderNotificationPopUpWindow(Ref<Button> buyButton) : _buyButton(std::move(buyButton)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClose() { _actions.CloseAction(); }
    void OnBuyBot();

    Ref<Button> _buyButton;
    // Both run after the hide has begun, and an instant one drops the options.
    BuilderNotificationPopUpWindowOptions _actions;
};

}  // namespace orbika::station
