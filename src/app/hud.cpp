#include "app/hud.h"

#include "balance/api/currency_views.h"
#include "crew/ui/crew_ui_installer.h"
#include "critical_events/hud/fire_hud.h"
#include "engine/resources/resources.h"
#include "expeditions/capsule/reward_window.h"
#include "expeditions/ui/expedition_button.h"
#include "meta/mailbox/mailbox.h"
#include "meta/settings/settings.h"
#include "meta/vip_investor/vip_investor.h"
#include "mining/hud/mining_hud.h"
#include "missions/ui/missions_hud.h"
#include "persistence/saves/save_trouble_notice.h"
#include "resources/ui/gauges.h"
#include "shop/ui/hud_buttons.h"
#include "station/ui/builder_ui_installer.h"
#include "tutorial/gate/screen_object.h"
#include "ui/hud/hud_layout.h"
#include "ui/hud/main_screen_installer.h"

// Each feature puts its views on its elements of the HUD.
namespace orbika::app {
namespace {

void BuildTopScreen(SceneObject& root) {
    [[maybe_unused]] const ui::TopScreen top = ui::LayOutTopScreen(root);

    // The wallet's amounts, shortened from a thousand on with one decimal, as 1.2k. Gems are whole, and so is
    // every number that their counter shows on its way to a new amount.
    const balance::ACurrencyView::Settings coins{.ThousandNumbers = 3, .DigitsNumber = 1};
    top.Soft.Root.Add<balance::SoftCurrencyView>(top.Soft.Amount, coins);
    top.Hard.Root.Add<balance::HardCurrencyView>(
        top.Hard.Amount,
        balance::ACurrencyView::Settings{.ThousandNumbers = 3, .DigitsNumber = 1, .WholeNumbers = true});

    // The shop's buttons on the counters.
    shop::AddGemCounterButtons(top.Hard);

    // The tutorial.
    root.AddComponent<tutorial::ScreenObjectView>();
}

void BuildMainScreen(SceneObject& root) {
    [[maybe_unused]] const ui::MainScreen hud = ui::LayOutMainScreen(root);

    // The station: the build button and the robots.
    station::AddBuilderToHud(root, hud);

    // Resources: the gauges and their panel.
    resources::AddHudGauges(hud.Resources);

    // The crew: its button, the clock, morale and the phase banner.
    crew::AddCrewToHud(root, hud);

    // Mining: the income and the idle warning.
    mining::AddMiningHud(hud);

    // Fires: the countdown, the bonus and the screen's edges.
    critical_events::AddFireHud(root, hud);

    // Missions.
    missions::AddHudButton(hud.Missions);

    // Expeditions and the capsule's rewards.
    expeditions::AddCapsuleRewardsToHud(hud);
    expeditions::AddExpeditionButton(hud.Expeditions);

    // The shop.
    shop::AddShopButton(hud.Shop);

    // Settings on the right, and under them the mark that progress can't be saved; mail and the investor on the left.
    meta::AddSettingsButton(hud.RightSide);
    persistence::AddSaveTroubleMark(hud.RightSide);
    meta::AddMailButton(hud.LeftSide);
    meta::AddVipButton(hud.LeftSide);

    // The tutorial.
    root.AddComponent<tutorial::ScreenObjectView>();
}

}  // namespace

void RegisterHud() {
    Resources::RegisterTemplate(ui::kTopScreenCanvas, BuildTopScreen);
    Resources::RegisterTemplate(ui::kMainScreenCanvas, BuildMainScreen);
}

}  // namespace orbika::app
