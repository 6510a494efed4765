#pragma once

#include "engine/canvas/ui_builder.h"
#include "framework/app/app_context.h"
#include "ui/kit/frames.h"

namespace orbika::samples {

// A sample runs on its own, without the launcher: its context is the first one, holds the null objects like the
// launcher's, and loads no scene after its boot.
class SampleContext : public framework::AppContext {
public:
    using AppContext::AppContext;

protected:
    CommandType PostInstallCommand() const override { return {}; }
};

// The root of a sample scene. Its context is mapped at creation and booted at start, so that the views under it are
// all there to be injected.
class SampleRoot : public framework::InstallerContextView {
    void OnCreate() override { CreateContext<SampleContext>(); }
    void Start() override { GetContext()->Launch(); }
};

// Puts the real save service in place of its null object. The application hands it over before any sample loads.
using SaveInstallers = void (*)(framework::InstallerContextView& root);
void SetSaveInstallers(SaveInstallers addSaves);

// The logger, saves, the wallet with the game's currencies and the upgrade system, which every sample needs.
void AddFoundationInstallers(SampleRoot& root);
// The income service with its tick.
void AddIncomeInstaller(SampleRoot& root);
// Marks the context started, so that extended views begin. Goes last.
void AddStartInstaller(SampleRoot& root);

// A full-screen page under the root, titled, with a line that says what the sample shows.
kit::Frame SamplePage(SceneObject& root, const std::string& title, const std::string& about);
// The same over a 3D stage, which shows through it: a column of a phone's width, title and line at its top. What
// follows comes below; a `Spacer` at the end leaves the stage its place.
Ui SampleStagePage(SceneObject& root, const std::string& title, const std::string& about);

}  // namespace orbika::samples
