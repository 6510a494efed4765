#pragma once

#include "engine/injection/view.h"
#include "station/api/module_register.h"

namespace orbika {
class Button;
}
namespace orbika::balance {
class IUpgradeCurrencyBalance;
}

namespace orbika::station {

// A developer's button that buys the next level of a module: a right click picks one, a middle click drops it.
class TestUpgradeButton : public View {
public:
    explicit TestUpgradeButton(Ref<Button> button) : _button(std::move(button)) {}

private:
    void Start() override;
    void Update() override;
    void PickUnderPointer();
    void Select(ModulePtr module);
    void Upgrade();

    Inject<balance::IUpgradeCurrencyBalance> _balance{this};
    Ref<Button> _button;
    ModulePtr _module;
};

}  // namespace orbika::station
