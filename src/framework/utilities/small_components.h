#pragma once

#include "engine/drawing/renderer.h"
#include "engine/injection/view.h"

namespace orbika::framework {

// Gives its object's mesh renderer the settings of the foam shader.
class FaomBehaviour : public Component {
public:
    struct Settings {
        Color Tint = Color::White();
        TexturePtr BlurredTex;
        float Distance = 1;
        float Speed = 150;
        float Width = 2;
        int Count = 40;
        float AdditiveOffset = 0;
    };

    FaomBehaviour() = default;
    explicit FaomBehaviour(Settings settings) : _settings(std::move(settings)) {}

private:
    void OnCreate() override;

    Settings _settings;
};

// Slides the main texture of its object's renderer sideways.
class TextureOffset : public Component {
public:
    // In texture widths a second.
    explicit TextureOffset(float scrollSpeed) : _scrollSpeed(scrollSpeed) {}

private:
    void Start() override { _renderer = GetObject().GetComponent<Renderer>(); }
    void Update() override;

    float _scrollSpeed;
    Ref<Renderer> _renderer;
};

// Marks an object that is only for laying a scene out: it destroys that object when it is created.
template <class Base>
class SelfRemoving : public Base {
    void OnCreate() override { this->GetObject().Destroy(); }
};

class DebugView : public SelfRemoving<View> {};

namespace Utils {

// The same without joining a context.
class DebugView : public SelfRemoving<Component> {};

}  // namespace Utils
}  // namespace orbika::framework
