/*
 * Keeps one picked module and upgrades it on a button click. Update polls the mouse, a ray from
 * the pointer finds the module, and every change of choice passes through Select, which keeps the
 * button usable only while a module is held.
 */
#include "station/ui/test_upgrade_button.h"

#include "engine/controls/button.h"
#include "engine/drawing/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "platform/log.h"
#include "station/api/module.h"
#include "station/api/module_view.h"

namespace orbika::station {

void TestUpgradeButton::Start() {
    _button->OnClick.Add(this, &TestUpgradeButton::Upgrade);
    Select(nullptr);
}

void TestUpgradeButton::Update() {
    const Input& input = Input::Current();
    if (input.WasButtonPressed(MouseButton::Right)) PickUnderPointer();
    if (input.WasButtonPressed(MouseButton::Middle)) Select(nullptr);
}

void TestUpgradeButton::PickUnderPointer() {
    constexpr float kReach = 900;
    const auto hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(Input::Current().PointerPosition()), kReach);
    // The ray may hit a child part of the model, so the view is sought up through its parents. A
    // miss leaves the earlier choice in place.
    const auto view = hit ? hit->GetObject().GetComponentInParent<AStationModuleView>() : nullptr;
    if (!view) return;

    Log::Warning("hit: {}", hit->GetObject().Name());
    Select(view->ModuleData);
}

void TestUpgradeButton::Select(ModulePtr module) {
    _module = std::move(module);
    _button->SetInteractable(_module != nullptr);
}

void TestUpgradeButton::Upgrade() {
    if (_module) _module->UpgradeToNextLevel(_balance->GetUpgradeCurrencies());
}

}  // namespace orbika::station
