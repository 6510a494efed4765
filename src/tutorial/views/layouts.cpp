/*
 * Builds the tutorial's overlays, the elements put into them and the two canvases in code, and
 * registers each builder as a template under a folder and name. Registration only stores the
 * builders; the objects appear when a template is built. Each overlay builder creates the parts,
 * hands them to a view component and sets the view's order and canvas flags, and the views in the
 * other files then do the showing and hiding. Some views look up or use components of their own
 * object, so those have to be added with them. The character's stage and the mask camera leave the
 * overlay's hierarchy, because its scale or its hidden state would affect them.
 */
#include "tutorial/views/layouts.h"

#include "engine/canvas/masks.h"
#include "engine/canvas/raycaster.h"
#include "engine/canvas/ui_builder.h"
#include "engine/core/world.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/resources/resources.h"
#include "engine/tweens/tweens.h"
#include "rendering/api/guide.h"
#include "tutorial/core/registries.h"
#include "tutorial/views/element_views.h"
#include "tutorial/views/overlay_views.h"
#include "tutorial/views/unmask_views.h"
#include "ui/device/safe_area.h"
#include "ui/kit/art.h"
#include "ui/kit/labels.h"

namespace orbika::tutorial {
namespace {

// Overlays with `NeedCanvasHeight` belong on the back canvas, so the front one, a step higher,
// covers them.
constexpr int kBackCanvasOrder = 1000;
constexpr int kFrontCanvasOrder = 1001;

// Gives a figure with its camera a place far from everything else, where the canvas's scale cannot reach it.
class OffStage : public Component {
public:
    explicit OffStage(Ref<SceneObject> stage) : _stage(stage) {}

private:
    void OnCreate() override {
        // Outside the overlay, the stage no longer follows its active state, which is why
        // `Tutorial3DCharacterView` switches the figure and the camera itself.
        _stage->SetParent(nullptr, false);
        _stage->SetLocalPosition({0, -2000, 0});
        _stage->SetLayerRecursively(Camera::kOffStageLayer);
    }
    void OnDestroy() override {
        // The stage has no parent to take it along, so it has to be destroyed here. It may already
        // be gone, for instance when the scene is torn down.
        if (_stage) _stage->Destroy();
    }

    Ref<SceneObject> _stage;
};

// Overlays are built hidden.
template <class T, class... Args>
T& AddOverlay(Ui root, int order, Args&&... args) {
    // The object is hidden before the view is added, so a new overlay stays unseen until a step
    // calls `Show`.
    T& view = root.Hidden().GetObject().AddComponent<T>(std::forward<Args>(args)...);
    view.Order = order;
    return view;
}

// For overlays that must reach the screen's edges, such as shading, which would otherwise leave
// bright strips outside the safe area.
template <class T, class... Args>
T& AddFullScreenOverlay(Ui root, int order, Args&&... args) {
    T& view = AddOverlay<T>(root.Stretch(), order, std::forward<Args>(args)...);
    view.NeedSafeArea = false;
    view.NeedCanvasHeight = true;
    return view;
}

void BuildCharacter3D(Ui root) {
    SceneObject& stage = root.GetObject().AddChild("Character Stage");

    Camera& camera = stage.AddChild("Camera").AddComponent<Camera>();
    camera.OrthographicSize = 3.6f;
    camera.FarClip = 30;
    // Films the off-stage layer alone, so nothing of the station gets into the picture.
    camera.CullingMask = Layers::Bit(Camera::kOffStageLayer);
    // A clear background without sky leaves the game visible around the figure.
    camera.Background = Color::Clear();
    camera.DrawsSky = false;

    const rendering::GuidePresets presets;
    SceneObject& figure = stage.AddChild("Figure");
    Resources::LoadTemplate(presets.animatorPrefab).Build(figure);
    figure.SetLocalPosition({-0.9f, -2.7f, 15});
    figure.SetLocalEulerAngles(presets.spawnRotationEulerAngles);
    // The animator comes with the template, so it can be looked up only after `Build`.
    const Ref<Animator> animator = figure.GetComponent<Animator>();
    animator->SetGraph("Animators/Guide/Gestures");

    const auto picture = root.Child("Picture").Add<RawImage>();
    picture->SetRaycastTarget(false);
    // Has to follow everything added to the stage, since the layer is set on the children that
    // exist when `OffStage` is created. A figure added later would keep its own layer and be
    // missing from the picture.
    root.With<OffStage>(stage);
    AddFullScreenOverlay<Tutorial3DCharacterView>(root, 0, Tutorial3DCharacterView::Parts{animator, picture, camera});
}

void BuildShading(Ui root) {
    // Starts transparent; `SetColor` gives it the dimming.
    AddFullScreenOverlay<TutorialScreenShadingView>(root, 1).BackgroundImage = root.Background({}, Color::Clear());
}

void BuildUnmask(Ui root) {
    auto& view = AddFullScreenOverlay<TutorialUnmaskView>(root, 2);
    // The soft mask must be in place before `FitMaskTexture`, which hands the texture over only
    // when it makes a new one. Called earlier, it would leave the mask without a texture until the
    // screen changed size.
    view.BackgroundMaskImage = root.Child("Mask").Background({}, Color::Clear()).With<SoftMask>(nullptr, true);
    // The holes are blurred, so half the resolution is plenty.
    view.FitMaskTexture();
    // Taps reach the game only where the main target lies.
    const auto hole = root.Child("Hole").Size(0).Add<UnmaskView>();
    // The hole is only an area for the filter to test, so its image is invisible and takes no taps
    // itself.
    hole.GetObject().AddComponent<Image>(Sprite{}, Color::Clear()).SetRaycastTarget(false);
    hole->m_FitOnLateUpdate = true;
    view.Hole = hole;
    view.BackgroundMaskImage->GetObject().AddComponent<UnmaskRaycastFilterView>().TargetUnmaskView = hole;
    // Built active, so the hole lets taps through only after `SetInteractable(true)` has switched
    // this off.
    view.RaycastBlocker = root.Child("Blocker").Background({}, Color::Clear()).GetObject();

    // Films the unmasked targets into the mask texture. It lives outside the hidden overlay, so that it starts and
    // can be found, and moves under the main camera then.
    SceneObject& follower = root.GetObject().AddChild("Mask Camera");
    follower.SetParent(nullptr, false);
    Camera& camera = follower.AddComponent<Camera>();
    // Only objects on the unmask layer are filmed, so only they open the dimming.
    camera.CullingMask = Layers::Bit(Layers::Index(kUnmaskLayerName));
    camera.Background = Color::Clear();
    camera.DrawsSky = false;
    camera.Depth = -10;
    follower.AddComponent<CameraFollower>();
}

void BuildCharacter(Ui root) {
    auto& view = AddOverlay<TutorialCharacterView>(root.Stretch(), 3);
    // With a bottom anchor and a centre pivot, a position given to the portrait is that of its
    // middle, measured from the bottom edge.
    const auto portrait = root.Picture({}).Named("Portrait").At(Anchor::kBottom).Pivot(Anchor::kCenter);
    view.CharacterImage = portrait;
    view.CharacterRect = portrait.GetRectTransform();
}

void BuildGuideFrame(Ui root) {
    auto& view = AddOverlay<TutorialOrbika3DCharacterView>(root.Stretch(), 4);
    // The frame has a canvas of its own so that `SetRenderOrder` can move it without touching the
    // other overlays.
    view.CharacterCanvas = root.Add<Canvas>();
    const auto picture = root.Child("Picture").At(Anchor::kBottom).Pivot(Anchor::kCenter).Add<RawImage>();
    picture->SetRaycastTarget(false);
    view.CharacterImage = picture;
    view.CharacterRect = picture.GetRectTransform();
}

// The holder's own rectangle is the parent for each bubble that `SetTextDialogueView` creates.
void BuildDialogHolder(Ui root) { AddOverlay<TutorialTextDialogView>(root, 5).DialogRect = root.GetRectTransform(); }

void BuildHighlighter(Ui root) {
    // Supplies the canvas and the image that `Initialize` uses without checking for them. The
    // order set here holds until `Initialize` replaces it.
    root.SortAt(kFrontCanvasOrder).Background({})->SetRaycastTarget(false);
    AddOverlay<TutorialUiHighlighterView>(root, 6);
}

// The game's frame: its place is its lower left corner.
void BuildGameHighlighter(Ui root) {
    constexpr int kGameHighlighterOrder = 2199;
    const auto frame =
        root.At(Anchor::kBottomLeft).Pivot({0, 0}).SortAt(kGameHighlighterOrder).Background("UI/Tutorial/highlight");
    frame->SetRaycastTarget(false);
    // Added last, because its `OnCreate` looks for the canvas and the image on this object.
    AddOverlay<elements::TutorialUiHighlighterView>(root, 8);
}

void BuildPointerHolder(Ui root) { AddOverlay<TutorialPointerView>(root.SortAt(kPointerOrder), 7); }

void BuildDialogue(Ui root) {
    const auto bubble = root.Stretch().Picture("UI/Tutorial/bubble").Named("Bubble");
    // A tap on the speech is the tutorial's, not the game's under it.
    bubble->SetRaycastTarget(true);

    const auto tag = root.Picture("UI/Tutorial/name_tag").Named("Speaker").Size(220, 72).At(Anchor::kTopLeft, 48, 34);
    kit::Outlined(tag, kit::Term("Tutorial/guide_name"), 38).Stretch({16, 2, 16, 10});

    const TextStyle speech{
        .Size = 42, .Font = FontWeight::Bold, .Align = TextAlign::Left, .MinSize = theme::kSmallestText};
    const auto text = kit::Label(root, {}, speech, theme::kPanel).Named("Speech").Stretch({56, 46, 110, 42});

    // Hidden until the view's `Preset` shows it.
    const auto next = root.Picture("UI/Tutorial/next").Size(56).At(Anchor::kBottomRight, -44, 44).Hidden();
    // Runs in real time, so the arrow keeps beating while the game's clock stands still.
    Tweens::Scale(next.GetObject(), 1.25f, 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(kEndlessLoops, LoopType::Yoyo)
        .InRealTime();

    const auto view = root.Add<elements::TutorialTextDialogueView>(next);
    view->DialogueImage = bubble;
    view->DialogueText = text;
}

// Serves both hands, which differ only in the view class that animates them.
template <class T>
void BuildHand(Ui root) {
    // As a share of the icon's size: at 170, about 70 from the left and 161.5 from the bottom. As
    // the pivot, this point stays on the target while the hand is turned or scaled.
    constexpr Vec2 kFingertip{0.41f, 0.95f};
    const auto hand = kit::Icon(root, "UI/Icons/ui_icn_hand", 170).Pivot(kFingertip);
    hand.GetRectTransform().SetAnchoredPosition({0, 0});
    hand.GetObject().SetLocalEulerAngles({0, 0, 20});
    root.Add<T>()->PointerImage = hand;
}

// The picture itself is never seen; `StartRing` makes white copies of it.
void BuildPulse(Ui root) {
    root.Add<elements::TutorialPulseView>()->PulseImage = root.Picture("UI/Tutorial/pulse", Color::Clear()).Size(180);
}

// Floats over something in the station that the player should tap; touches pass through it.
void BuildSceneMarker(SceneObject& root) {
    constexpr float kWorldSize = 4;
    constexpr float kFace = 170;
    // No raycaster: what lies below takes the taps.
    SceneObject& canvasObject = root.AddChild("Canvas");
    RectTransform::Of(canvasObject).SetSizeDelta(Vec2{kWorldSize});
    const Ui canvas = Ui(canvasObject).Add<Canvas>(Canvas::Mode::World, 0).With<Billboard>();
    const Ui face = canvas.Child("Face").At(Anchor::kCenter).Size(kFace);
    // The face is laid out at 170 units and shrunk by 4 / 170, so it measures 4 units in the
    // world.
    face.GetObject().SetLocalScale(Vec3{kWorldSize / kFace});
    const auto hand = kit::Icon(face, "UI/Icons/ui_icn_hand", kFace).At(Anchor::kCenter);
    // The fingertip is near the icon's upper edge, so half a turn makes it point down at what lies
    // below.
    hand.GetObject().SetLocalEulerAngles({0, 0, 180});
    hand->SetRaycastTarget(false);
    // So that a lesson can bring the camera to what it marks.
    root.AddComponent<PointerMarkerView>("TutorialSceneMarker");
}

void RegisterLayout(std::string_view folder, std::string_view name, void (*build)(Ui root)) {
    // "TutorialElements" and "Dialogue" become "TutorialElements/Dialogue". The lambda keeps a
    // copy of the function pointer, as it runs long after this call has returned.
    Resources::RegisterTemplate(fmt::format("{}/{}", folder, name), [build](SceneObject& root) { build(root); });
}

Ref<SceneObject> AddCanvas(SceneObject& object, int order, CanvasScaler scaler) {
    object.SetLayer(Layers::kUI);
    const Ui canvas = Ui(object).With<Canvas>(Canvas::Mode::Screen, order, scaler).With<GraphicRaycaster>();
    canvas.Child("SafeArea").With<ui::SafeArea>();
    return object;
}

}  // namespace

void RegisterTemplates() {
    constexpr std::string_view kOverlays = TutorialComponentsService::kFolder;
    RegisterLayout(kOverlays, "Character3D", BuildCharacter3D);
    RegisterLayout(kOverlays, "Shading", BuildShading);
    RegisterLayout(kOverlays, "Unmask", BuildUnmask);
    RegisterLayout(kOverlays, "Character", BuildCharacter);
    RegisterLayout(kOverlays, "GuideCharacter", BuildGuideFrame);
    RegisterLayout(kOverlays, "TextDialog", BuildDialogHolder);
    RegisterLayout(kOverlays, "Highlighter", BuildHighlighter);
    RegisterLayout(kOverlays, "PointerHolder", BuildPointerHolder);
    RegisterLayout(kOverlays, "GameHighlighter", BuildGameHighlighter);

    constexpr std::string_view kElements = "TutorialElements";
    RegisterLayout(kElements, "Dialogue", BuildDialogue);
    RegisterLayout(kElements, "Pointer", BuildHand<elements::TutorialPointerView>);
    RegisterLayout(kElements, "DoubleClickPointer", BuildHand<elements::TutorialPointerDoubleClickView>);
    RegisterLayout(kElements, "Pulse", BuildPulse);
    // Registered directly, because this builder takes a scene object and not an interface root.
    Resources::RegisterTemplate(fmt::format("{}/Marker3D", kElements), BuildSceneMarker);
}

void BuildCanvases(SceneObject& parent, TutorialConfig& config) {
    // A match of 1 makes the scale follow the screen's height alone; the front canvas keeps the
    // scaler's defaults.
    config.HeightCanvas = AddCanvas(parent.AddChild("TutorialBack"), kBackCanvasOrder, {.Match = 1});
    config.ExpandCanvas = AddCanvas(parent.AddChild("TutorialFront"), kFrontCanvasOrder, {});
}

}  // namespace orbika::tutorial
