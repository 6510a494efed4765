/*
 * Gives every sample scene its installers and its page. SetSaveInstallers keeps a function pointer
 * in a global SampleSetup, and AddFoundationInstallers reads it back, so it has to be set before a
 * root is filled. On the root the foundation comes first, then the income service where a sample
 * wants it, and the start installer last. The page functions are separate from this and only build
 * canvas objects under the root.
 */
#include "samples/sample_root.h"

#include "balance/api/installers.h"
#include "engine/core/world.h"
#include "framework/config/game_config_installer.h"
#include "framework/context_state/context_start_installer.h"
#include "framework/services/logger_installer.h"
#include "ui/kit/labels.h"
#include "ui/kit/theme.h"

namespace orbika::samples {

namespace {

struct SampleSetup {
    SaveInstallers AddSaves = nullptr;
};

}  // namespace

void SetSaveInstallers(SaveInstallers addSaves) { Global<SampleSetup>().AddSaves = addSaves; }

void AddFoundationInstallers(SampleRoot& root) {
    // The feature logger, then saves: the wallet restores from them.
    root.AddInstaller<framework::LoggerInstaller>();
    // The pointer is null until SetSaveInstallers has run. The step is then skipped and the
    // context keeps its null save service.
    if (SaveInstallers addSaves = Global<SampleSetup>().AddSaves) addSaves(root);

    // The currencies' start amounts come with the game-wide config.
    root.AddInstaller<framework::GameConfigInstaller>();

    // The wallet, the upgrade system and the currencies, in that order: a unit made earlier would have no prices.
    root.AddInstaller<balance::CurrencyBalanceInstaller>();
    root.AddInstaller<balance::UpgradeSystemInstaller>();
    root.AddInstaller<balance::CurrenciesInstaller>();
}

void AddIncomeInstaller(SampleRoot& root) { root.AddInstaller<balance::IncomeServiceInstaller>(); }

void AddStartInstaller(SampleRoot& root) { root.AddInstaller<framework::DefaultContextStartInstaller>(); }

kit::Frame SamplePage(SceneObject& root, const std::string& title, const std::string& about) {
    const Ui screen = MakeScreenCanvas(root.AddChild("Screen"));
    kit::Frame page = kit::Page(screen, title);
    // kit::Page makes a close control too. It is inactive in the frame that the caller receives.
    page.Close.GetObject().SetActive(false);
    kit::Body(page.Body, about).Named("About");
    return page;
}

Ui SampleStagePage(SceneObject& root, const std::string& title, const std::string& about) {
    const Ui screen = MakeScreenCanvas(root.AddChild("Screen"));
    // The column keeps its fixed width in a wider window, so the stage stays in view at both
    // sides.
    const Ui page = screen.Child("Page")
                        .Stretch({.Top = theme::kTopBarHeight})
                        .Width(theme::kScreenWidth)
                        .Column(theme::kGap)
                        .Pad(Edges::Sides(theme::kGap, 0));
    // Title and line sit in a column of their own, so children that the caller adds to the
    // returned page come below both.
    const Ui top = page.Child("Top").Column(theme::kGap);
    kit::Title(top, title);
    kit::Body(top, about).Named("About");
    return page;
}

}  // namespace orbika::samples
