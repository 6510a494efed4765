#pragma once

#include "shop/api/shop_signals.h"
#include "ui/windows/window.h"

namespace orbika::shop {

// Tells the player that a price in gems is out of reach, and offers the way to the gem packs.
class NotEnoughGemsPopUpView : public ui::BaseAnimatedWindow {
public:
    explicit NotEnoughGemsPopUpView(Ref<Button> confirm) : _confirm(std::move(confirm)) {}
    static void Build(Ui root);

    void OnConfirm();
    // Closes what the shop's purchases open above the shop.
    void CloseShopPopup();

private:
    void OnEnable() override;
    void OnDisable() override;

    InjectOptional<OpenShopRequestSignal> _openShop{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Ref<Button> _confirm;
};

}  // namespace orbika::shop
