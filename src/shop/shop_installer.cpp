#include "shop/shop_installer.h"

#include "shop/api/shop_signals.h"
#include "shop/ui/not_enough_gems_popup.h"
#include "ui/api/window_layers.h"
#include "ui/windows/window.h"

namespace orbika::shop {

void IAPInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<OpenShopRequestSignal, NotEnoughGemsSignal>();

    ui::RegisterWindow<NotEnoughGemsPopUpView>(ui::WindowLayers::PopupOverlay, &NotEnoughGemsPopUpView::Build);
}

void IAPInstaller::MapMediators(MediationBinder& /*mediators*/) {}

void IAPInstaller::MapCommands(CommandBinder& /*commands*/) {}

std::vector<CommandType> IAPInstaller::BootSequenceCommands() const { return {}; }

void RegisterContent() {}

}  // namespace orbika::shop
