/*
 * Builds the knob as a tree of canvas objects and returns references to the parts that change
 * later. Layout is done at two scales: the canvas, its button and the sweep's track count in world
 * units, while the face and the particles use a 200-unit square shrunk to fit. Creation order
 * matters, since later siblings are drawn over earlier ones.
 */
#include "ui/kit/widgets/collect_knob.h"

#include "engine/canvas/canvas_particles.h"
#include "engine/canvas/masks.h"
#include "engine/drawing/effects/billboard.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"

namespace orbika::kit {
namespace {

// The knob's hop and sweep are in world units, so its canvas is too. The face is drawn at the interface's usual scale.
constexpr float kKnobWorldSize = 4.4f;
constexpr float kFaceSize = 200;
// 4.4 / 200 = 0.022, so the 140-unit disc is 3.08 world units across.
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
    const Ui disc = AddRound(face, "Sweep", art::kCircle, Color::White(), kDiscSize).With<Mask>(false);
    // The inverse scale, about 45.5, cancels the face's 0.022, so the band below is placed and
    // moved in world units. It starts 4.4 left of the centre, while the disc that masks it reaches
    // only 1.54.
    const Ui track = AddScaled(disc, "Track", kKnobWorldSize, 1 / kFaceScale);
    const Ui band = track.Picture({}, Color::White().WithAlpha(0.55f))
                        .Named("Highlight")
                        .At(Anchor::kCenter, -kKnobWorldSize)
                        .Size(0.7f, kKnobWorldSize);
    band.GetObject().SetLocalEulerAngles({0, 0, -20});
    return band.GetObject();
}

}  // namespace

CollectKnob BuildCollectKnob(SceneObject& owner, std::string buttonName, const std::string& icon,
                             const CollectKnobColors& colors) {
    const Ui canvas = MakeWorldCanvas(owner.AddChild("Canvas"), Vec2{kKnobWorldSize}, 1).With<Billboard>();
    const auto button = canvas.Child(std::move(buttonName)).Add<orbika::Button>();
    // Body, Scaled and Face are nested objects of their own, so that animations can drive each
    // transform without overwriting another's.
    const Ui body = button.Child("Body");
    const Ui scaled = body.Child("Scaled");
    const Ui face = AddScaled(scaled, "Face", kFaceSize, kFaceScale);

    CollectKnob knob;
    knob.CollectButton = button;
    knob.Face = face.GetObject();
    knob.AnimationBody = body.GetObject();
    knob.AnimationBodyScaled = scaled.GetObject();
    // At 330 the glow reaches past the 200-unit rim drawn over it, so only its outer part shows.
    knob.Stacking = AddRound(face, "Stacking", art::kGlow, colors.Stacking, 330);
    AddRound(face, "Rim", art::kCircle, theme::kInk, kFaceSize)->SetRaycastTarget(true);
    AddRound(face, "Groove", art::kRing, theme::kLine, 188);
    // The same size as the groove beneath, which therefore shows wherever the radial fill has not
    // reached.
    knob.Fill = AddRound(face, "Ring", art::kRing, colors.Ring, 188);
    knob.Fill->SetFillMethod(Image::FillMethod::Radial);
    AddRound(face, "Disc", "UI/Kit/knob", Color::White(), kDiscSize + 8);
    knob.Icon = Icon(face, icon, 108).At(Anchor::kCenter, 0, 4);
    knob.Highlight = AddSweep(face);
    knob.Empty = AddRound(face, "Empty", art::kCircle, theme::kPanel.WithAlpha(0.6f), kDiscSize);
    // Starts with zero alpha, so it stays invisible until its colour is changed.
    knob.TapShadow = AddRound(face, "Shadow", art::kCircle, theme::kInk.WithAlpha(0), kFaceSize);

    const auto plate = face.Picture({}).Named("Plate").At(Anchor::kBottom, 0, -58).Size(190, 92);
    // The plate hangs below the round rim, so it takes taps itself to extend the button's area.
    plate->SetRaycastTarget(true);
    knob.Plate = plate;
    knob.Amount = Outlined(plate, {}, 58).Named("Amount").Stretch(Edges::Sides(10, 6));
    knob.Boost = Icon(face, {}, 84).Named("Boost").At(Anchor::kTopRight, 24, 20).Hidden();
    // Attached to the canvas and not the face, so the stars do not hop or flip with the knob.
    knob.Particles = CanvasParticles::Add(AddScaled(canvas, "Stars", kFaceSize, kFaceScale).GetObject(),
                                          ParticlePresets::StarBurst(colors.Particles));
    return knob;
}

}  // namespace orbika::kit
