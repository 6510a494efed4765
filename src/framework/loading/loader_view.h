#pragma once

#include "engine/injection/view.h"
#include "framework/boot/boot_signals.h"
#include "framework/boot/installer.h"

namespace orbika {
class Canvas;
class CanvasGroup;
class Slider;
class Text;
}  // namespace orbika

namespace orbika::framework {

class BootSequenceManifest;
class ILocalization;

// The screen behind which the game scene boots: a bar, the version and a hint. The view itself stays afterwards.
class LoaderView : public View {
public:
    struct Widgets {
        Ref<Canvas> Surface;
        Ref<Text> Version;
        Ref<Text> HintText;
        Ref<Slider> LoadBar;
        Ref<CanvasGroup> LoadSection;
    };

    explicit LoaderView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Until the section has faded out.
    bool IsShowing() const;
    // For when no window can hold the boot any more: hides those that are already open, and the tutorial.
    void CoverGame();

private:
    void Start() override;
    void ShowHint();
    void ShowProgress();
    void HideSection();

    Inject<ILocalization> _localization{this};
    Inject<PostInstallersSignal> _hideSignal{this};
    Inject<NextInstallerCommandSignal> _updateSignal{this};
    Inject<BootSequenceManifest> _manifest{this};
    Widgets _widgets;
};

// Whether a screen of the boot still covers the game: the loader until its section has faded out, or the launcher's.
bool IsLoadingScreenUp();

// Holds the boot while the launcher's screen fades behind the loader and the hint is read. The loader only listens from
// its start on, so without some hold it would miss the end of the boot and never hide.
class LoaderInstaller : public Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::framework
