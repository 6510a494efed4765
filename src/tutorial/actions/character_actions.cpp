// Showing whoever speaks.
#include "engine/records/archive.h"
#include "engine/steps/step_registry.h"
#include "rendering/api/guide.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/views/overlay_views.h"

namespace orbika::tutorial {
namespace {

// A flipped character stands on the other side and faces the other way.
void PlaceCharacter(RectTransform& rect, Vec2 position, bool flip) {
    // One factor serves both the place and the scale: the position {280, 460} flipped becomes
    // {-280, 460}, and the x scale becomes -1, which mirrors the picture.
    const float side = flip ? -1 : 1;
    rect.SetAnchoredPosition({side * position.x, position.y});
    // The scale is set outright and not multiplied by the old one, so a second call with the same
    // flip does not turn the character back.
    rect.GetObject().SetLocalScale({side, 1, 1});
}

}  // namespace

// Shows a flat picture at its own size.
class CharacterAnimation : public BaseTutorialAction {
    // The quoted names, not the member names, are what the archive knows the values by, so a
    // member can be renamed freely but its string cannot.
    void Fields(Archive& archive) override {
        archive("Image", _image);
        archive("Position", _position);
        archive("Flip", _flip);
    }

    // Finishes in the same call whether or not the view could be set up, so this step does not
    // hold up its state.
    void OnEnter() override {
        if (Ref<TutorialCharacterView> view; TrySetupComponent(view)) Present(*view);
        Finish();
    }

    // Image and rect are checked apart: if one is missing, a warning is logged, the other is still
    // set, and the view is shown all the same.
    void Present(TutorialCharacterView& view) {
        if (view.CharacterImage) {
            view.CharacterImage->SetSprite(_image);
            // Has to follow SetSprite, because the native size is that of the sprite now set.
            view.CharacterImage->SetNativeSize();
        } else {
            _log->LogWarning("Tutorial character image is null");
        }
        if (view.CharacterRect) {
            PlaceCharacter(*view.CharacterRect, _position, _flip);
        } else {
            _log->LogWarning("Tutorial character rect is null");
        }
        view.Show();
    }

    std::string _image;
    Vec2 _position{280, 460};
    bool _flip = false;
};

// Shows the full-screen figure in a state of its animator.
class Character3DAnimation : public BaseTutorialAction {
    void Fields(Archive& archive) override { archive("AnimationName", _animationName); }

    void OnEnter() override {
        if (Ref<Tutorial3DCharacterView> view; TrySetupComponent(view)) {
            // Set before Show, so the view already has the name of the state when it appears.
            view->AnimationName = _animationName;
            view->Show();
        }
        Finish();
    }

    std::string _animationName;
};

// Has the guide filmed, and finishes once she is in the picture.
class ShowGuideCharacterAction : public BaseTutorialAction, public rendering::IGuideImageExtension {
    void Fields(Archive& archive) override {
        archive("GuidePresets", _guidePresets);
        archive("PreferredSize", _preferredSize);
        archive("Position", _position);
        archive("FlipHorizontally", _flipHorizontally);
        archive("RenderOrder", _renderOrder);
    }

    Ref<rendering::IGuideRendererProvider> GuideRendererProvider() const override { return _provider; }
    void SetGuideRendererProvider(Ref<rendering::IGuideRendererProvider> provider) override { _provider = provider; }
    // Copies the injected provider into _provider, the one that OnEnter uses. A later call of the
    // setter replaces it.
    void OnInjected() override { SetGuideRendererProvider(_boundProvider.Get()); }

    void OnEnter() override {
        // Finish is not called here but in OnGuideReady, so the step lasts until the provider
        // calls back.
        if (_provider) _provider->Render(_guidePresets, {this, &ShowGuideCharacterAction::OnGuideReady});
    }

    // Called back by the provider after Render. It puts the guide's texture into the view, and
    // finishes even if the view could not be set up.
    void OnGuideReady() {
        if (Ref<TutorialOrbika3DCharacterView> view; TrySetupComponent(view)) {
            const RenderTexturePtr texture = rendering::GuideTexture();
            view->CharacterImage->SetTexture(texture);
            // A preferred size of zero means the texture's own size; the default of 1024 is not
            // zero and so overrides it.
            view->CharacterRect->SetSize(_preferredSize == Vec2(0) ? Vec2(texture->Size()) : _preferredSize);
            PlaceCharacter(*view->CharacterRect, _position, _flipHorizontally);
            view->Show();
            view->SetRenderOrder(_renderOrder);
        }
        Finish();
    }

    InjectOptional<rendering::IGuideRendererProvider> _boundProvider{this};
    Ref<rendering::IGuideRendererProvider> _provider;
    rendering::GuidePresets _guidePresets;
    Vec2 _preferredSize{1024};
    Vec2 _position;
    bool _flipHorizontally = false;
    int _renderOrder = 0;
};

class HideGuideCharacterAction : public BaseTutorialAction {
    void OnEnter() override {
        // Hiding the view and stopping the rendering do not depend on each other: either is done
        // if its object is there.
        if (Ref<TutorialOrbika3DCharacterView> view; TrySetupComponent(view)) view->Hide();
        if (_provider) _provider->RenderOff();
        Finish();
    }

    InjectOptional<rendering::IGuideRendererProvider> _provider{this};
};

void AddCharacterActions(StepRegistry& registry) {
    registry.AddActions<CharacterAnimation, Character3DAnimation, ShowGuideCharacterAction, HideGuideCharacterAction>();
}

}  // namespace orbika::tutorial
