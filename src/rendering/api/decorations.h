#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tweens/tween.h"

// Small components that keep the scene and its labels lively.
namespace orbika {
class Text;
}

namespace orbika::rendering {

// Reveals the last four characters of a waiting label one by one, over and over.
class TextDotsAnimation : public Component {
public:
    TextDotsAnimation(Ref<Text> labelText, bool playOnAwake) : _labelText(labelText), _playOnAwake(playOnAwake) {}

    // Does nothing for a label that starts by itself.
    void Play();
    void Stop();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    void StartAnimation();
    void ShowDots(int count);

    Ref<Text> _labelText;
    bool _playOnAwake;
    Tween _dotsSequence;
    Color _initialTextColor;
};

// Bobs an object up and down around the height 0 of its parent.
class SineTween : public Component {
public:
    explicit SineTween(Ref<SceneObject> object, float speed = 2, float amplitude = 1)
        : _moved(object), _speed(speed), _amplitude(amplitude) {}

private:
    void Update() override;

    Ref<SceneObject> _moved;
    float _speed;
    float _amplitude;
};

// Shows one of several objects, picked anew at each call; animation events call it.
class RandomObjectSwitch : public Component {
public:
    explicit RandomObjectSwitch(std::vector<Ref<SceneObject>> objectList) : _objectList(std::move(objectList)) {}

    void SwitchObject();

private:
    void OnCreate() override;

    std::vector<Ref<SceneObject>> _objectList;
};

}  // namespace orbika::rendering
