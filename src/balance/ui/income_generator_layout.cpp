#include "balance/api/income_generator_view.h"
#include "balance/ui/income_generation_counter.h"
#include "engine/canvas/canvas_particles.h"
#include "engine/canvas/masks.h"
#include "engine/controls/button.h"
#include "engine/drawing/effects/billboard.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"

namespace orbika::balance {
namespace {

// The knob's hop and sweep are in world units, so its canvas is too. The face is drawn at the interface's usual scale.
constexpr float kKnobWorldSize = 4.4f;
constexpr float kFaceSize = 200;
constexpr float kFaceScale = kKnobWorldSize / kFaceSize;
constexpr float kDiscSize = 140;

Ui AddScaled(Ui parent, std::string name, float size, float scale) {
    const Ui child = parent.Child(std::move(name)).At(Anchor::kCenter).Size(size);
    child.GetObject().SetLocalScale(scale);
    return child;
}

UiNode<Image> AddRound(Ui face, std::string name, const char* sprite, Color color, float size) {
    return face.Picture(sprite, color).Named(std::move(name)).At(Anchor::kCenter).Size(size);
}

// A slanted band of light, which waits outside the disc.
SceneObject& AddSweep(Ui face) {
    const Ui disc = AddRound(face, "Sweep", kit::art::kCircle, Color::White(), kDiscSize).With<Mask>(false);
    const Ui track = AddScaled(disc, "Track", kKnobWorldSize, 1 / kFaceScale);
    const Ui band = track.Picture({}, Color::White().WithAlpha(0.55f))
                        .Named("Highlight")
                        .At(Anchor::kCenter, -kKnobWorldSize)
                        .Size(0.7f, kKnobWorldSize);
    band.GetObject().SetLocalEulerAngles({0, 0, -20});
    return band.GetObject();
}

}  // namespace

IncomeGeneratorParts BuildIncomeGenerator(SceneObject& root, const std::string& resourceIcon) {
    SceneObject& counterObject = root.AddChild("Counter");
    const Ui canvas = MakeWorldCanvas(counterObject.AddChild("Canvas"), Vec2{kKnobWorldSize}, 1).With<Billboard>();
    const auto button = canvas.Child("CollectIncome").Add<Button>();
    const Ui body = button.Child("Body");
    const Ui scaled = body.Child("Scaled");
    const Ui face = AddScaled(scaled, "Face", kFaceSize, kFaceScale);

    IncomeGenerationCounter::Widgets widgets;
    widgets.AnimationBody = body.GetObject();
    widgets.AnimationBodyScaled = scaled.GetObject();
    widgets.StackInProgress = AddRound(face, "Stacking", kit::art::kGlow, theme::kGreen, 330);
    AddRound(face, "Rim", kit::art::kCircle, theme::kInk, kFaceSize)->SetRaycastTarget(true);
    AddRound(face, "Groove", kit::art::kRing, theme::kLine, 188);
    widgets.Fill = AddRound(face, "Ring", kit::art::kRing, theme::kAmber, 188);
    widgets.Fill->SetFillMethod(Image::FillMethod::Radial);
    AddRound(face, "Disc", "UI/Kit/knob", Color::White(), kDiscSize + 8);
    kit::Icon(face, resourceIcon, 108).At(Anchor::kCenter, 0, 4);
    widgets.Highlight = AddSweep(face);
    widgets.UnavailableToCollect = AddRound(face, "Empty", kit::art::kCircle, theme::kPanel.WithAlpha(0.6f), kDiscSize);
    widgets.TapShadow = AddRound(face, "Shadow", kit::art::kCircle, theme::kInk.WithAlpha(0), kFaceSize);

    const auto plate = face.Picture({}).Named("Plate").At(Anchor::kBottom, 0, -58).Size(190, 92);
    plate->SetRaycastTarget(true);
    widgets.Background = plate;
    widgets.Amount = kit::Outlined(plate, {}, 58).Named("Amount").Stretch(Edges::Sides(10, 6));

    const Ref<Image> boost = kit::Icon(face, {}, 84).Named("Boost").At(Anchor::kTopRight, 24, 20).Hidden();
    widgets.Particles = CanvasParticles::Add(AddScaled(canvas, "Stars", kFaceSize, kFaceScale).GetObject(),
                                             ParticlePresets::StarBurst(theme::kGreen));

    const IncomeGenerationCounter::Look stacking{theme::kGreen, "UI/Kit/button_green"};
    const IncomeGenerationCounter::Look single{theme::kAmber, "UI/Kit/button_amber"};
    auto& counter = counterObject.AddComponent<IncomeGenerationCounter>(widgets, stacking, single);
    counterObject.SetActive(false);
    auto& view = root.AddComponent<IncomeGeneratorView>(IncomeGeneratorView::Widgets{counter, counterObject, button});
    return {view, face.GetObject(), boost};
}

}  // namespace orbika::balance
