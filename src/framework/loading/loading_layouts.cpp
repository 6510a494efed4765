/*
 * Builds the object trees of the launcher's and the game scene's loading screens. Both draw their
 * picture, bar and caption with the same helpers, which keeps them alike when one takes over from
 * the other. Each builder collects the widgets its view needs, attaches the view and applies the
 * preset last. That order matters, because the preset reaches the components that already stand
 * below the root.
 */
#include "framework/loading/loading_layouts.h"

#include "engine/canvas/effects.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/slider.h"
#include "engine/localization/localizer.h"
#include "engine/text/localized_text.h"
#include "engine/text/text.h"
#include "framework/loading/loader_view.h"
#include "framework/loading/loading_screen_view.h"
#include "framework/loading/presets.h"
#include "persistence/api/remote_config.h"

namespace orbika::framework {
namespace {

// Above the HUD and below every window, since a popup may hold the boot until it is answered.
constexpr int kLoadingScreenOrder = 3;
// One above the launcher's screen, so the loader covers it while it fades out.
constexpr int kLoaderOrder = 4;

constexpr int kLoadingStageCount = 4;
// For the bar that jumps to each step, so it shows faintly ahead of the white one that glides
// after it.
constexpr Color kBarAhead = Color::White().WithAlpha(0.22f);
constexpr TextStyle kLoadingCaption{.Size = 40, .MinSize = 30, .Shadow = {0, -3}};
constexpr float kOneLineCaptionHeight = 48;
constexpr float kTwoLineCaptionHeight = 110;

// Lets a picture hover. It goes by the world's clock, so that both screens' pictures move as one.
class Hovering : public Component {
public:
    Hovering(float height, float period) : _height(height), _period(period) {}

private:
    // The resting place is taken once, so the picture has to be placed before this runs. Update
    // sets the position from it every time and would undo a later move.
    void OnCreate() override { _rest = RectTransform::Of(GetObject()).AnchoredPosition(); }
    void Update() override {
        // With a height of 14 and a period of 5 seconds, the picture is 14 up after 1.25 seconds,
        // back at rest after 2.5 and 14 down after 3.75.
        const float lift = _height * std::sin(glm::radians(360 * Time::Unscaled() / _period));
        RectTransform::Of(GetObject()).SetAnchoredPosition(_rest + Vec2(0, lift));
    }

    float _height;
    float _period;
    Vec2 _rest;
};

void AddKeyArt(Ui screen) {
    // PresetBackgroundImage looks for the image and the gradient when it is attached, so it comes
    // after both. The gradient stays white if no preset is applied.
    screen.Child("Sky")
        .Background({})
        .With<GradientEffect>(Color::White(), Color::White())
        .With<PresetBackgroundImage>();
    // Three tiles of 1080 side by side span 3240 units, so the stars go on past both sides of the
    // middle tile.
    for (const float x : {-1080.0f, 0.0f, 1080.0f}) {
        screen.Picture("UI/Loading/stars").Size(1080, 1920).At(Anchor::kTop, x);
    }
    screen.Picture("UI/Loading/glow").Size(1500).At(Anchor::kCenter, 0, 20).With<PresetShadowImage>();
    screen.Picture("UI/Loading/planet").Bottom(560)->SetPreserveAspect(false);

    // The periods all differ, so the pictures rise and fall out of step with each other.
    const auto hover = [&](const char* name, Sprite sprite, float size, Vec2 place, float period) {
        const Ui picture = screen.Picture(sprite).Named(name).Size(size).At(Anchor::kCenter, place.x, place.y);
        picture.With<Hovering>(14, period);
    };
    hover("FarAsteroid", "Models/Space/asteroid", 110, {-400, 250}, 7);
    hover("Module", "Models/Modules/command level=4 furnished=1 tier=2", 780, {0, -20}, 5);
    hover("NearAsteroid", "Models/Space/asteroid", 190, {400, -290}, 6);
    hover("Shuttle", "Models/Space/shuttle", 250, {370, 260}, 3.5f);
    hover("Astronaut", "Models/Figures/astronaut helmet=1", 240, {-400, -310}, 4.2f);

    screen.Picture("UI/Loading/logo").Size(940, 320).At(Anchor::kCenter, 0, 610);
}

Ui AddBarTrack(Ui screen) {
    return screen.Picture("UI/Loading/bar_track").Named("Bar").Size(820, 56).At(Anchor::kBottom, 0, 170);
}

// Each fill carries its own slider, so the launcher's screen can put two on one track and move
// them separately.
Ref<Slider> AddBarFill(Ui track, std::string name, Color color) {
    const UiNode<Image> fill = track.Picture("UI/Loading/bar_fill", color).Named(std::move(name)).Stretch(8);
    fill->SetFillMethod(Image::FillMethod::FromLeft);
    return fill.Add<Slider>(Slider::Widgets{.FillImage = fill});
}

// A popup of the boot, such as the consent, may stand over the screen: a caption of one line stays between the
// popup and the bar.
UiNode<Text> AddCaption(Ui screen, std::string name, float height) {
    const Ui place = screen.Child(std::move(name)).Size(900, height).At(Anchor::kBottom, 0, 232);
    // PresetText looks for the Text on its own object when attached, so the Text is added first.
    return place.Add<Text>("", kLoadingCaption).With<PresetText>();
}

void ApplyLoadingPreset(SceneObject& root) {
    const auto asset = persistence::ReadBuiltInConfig<LoadingScreenPresetsAsset>("Config/LoadingScreenPresets");
    // SetPreset copies the preset, so the pointer into this local asset need not outlive the call.
    // An empty list passes null, which logs an error and leaves the layout's own colours.
    root.AddComponent<SelectionPresetView>().SetPreset(asset.Presets.empty() ? nullptr : &asset.Presets.front());
}

std::vector<std::string> LoadingStageNames() {
    std::vector<std::string> names;
    // The terms count from 1, up to Menus/loader_stage_4. The view spreads the names over the bar:
    // halfway along, 0.5 * 4 gives stage 2, and anything beyond that moves on to stage 3.
    for (int stage = 1; stage <= kLoadingStageCount; ++stage) {
        names.push_back(Global<Localizer>().Translate(fmt::format("Menus/loader_stage_{}", stage)));
    }
    return names;
}

}  // namespace

void BuildLoadingScreen(SceneObject& root) {
    const Ui screen = MakeScreenCanvas(root, kLoadingScreenOrder);
    AddKeyArt(screen);
    const Ui track = AddBarTrack(screen);

    LoadingScreenView::Widgets widgets;
    widgets.Group = screen.Add<CanvasGroup>();
    widgets.LoadingProgress = AddBarFill(track, "Reached", kBarAhead);
    widgets.AnimateProgress = AddBarFill(track, "Gliding", Color::White());
    widgets.LoadingStageText = {AddCaption(screen, "Stage", kOneLineCaptionHeight)};
    // CurrentCommandText is left unset, and the view checks for it before writing.
    root.AddComponent<LoadingScreenView>(widgets, LoadingStageNames());
    ApplyLoadingPreset(root);
}

void BuildLoader(SceneObject& root) {
    const UiNode<Canvas> screen = MakeScreenCanvas(root, kLoaderOrder);
    // Everything visible goes under this section instead of straight onto the canvas, so
    // LoaderView can fade it and switch it off while the view on the root lives on.
    const Ui section = screen.Child("LoadSection");
    AddKeyArt(section);
    const Ui version = section.Child("Version").Size(600, 48).At(Anchor::kBottom, 0, 90);

    LoaderView::Widgets widgets;
    widgets.Surface = screen;
    widgets.LoadSection = section.Add<CanvasGroup>();
    widgets.Version = version.Add<Text>("", TextStyle{.Size = 30}, Color::White().WithAlpha(0.7f));
    // LocalizedText supplies the hint from its term, whereas the version stays empty until
    // LoaderView::Start.
    widgets.HintText = AddCaption(section, "Hint", kTwoLineCaptionHeight).With<LocalizedText>("Menus/loader_hint");
    widgets.LoadBar = AddBarFill(AddBarTrack(section), "Fill", Color::White());
    root.AddComponent<LoaderView>(widgets);
    ApplyLoadingPreset(root);
}

}  // namespace orbika::framework
