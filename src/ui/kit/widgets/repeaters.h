#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/text/text.h"

// Components that keep one thing in step with another.
namespace orbika::ui {

// Switches other objects on and off along with itself.
class SceneObjectsSynchronizer : public Component {
public:
    explicit SceneObjectsSynchronizer(std::vector<Ref<SceneObject>> linked) : _linked(std::move(linked)) {}

private:
    void OnEnable() override { Switch(true); }
    void OnDisable() override { Switch(false); }
    void Switch(bool active) const {
        for (const Ref<SceneObject>& object : _linked) {
            if (object) object->SetActive(active);
        }
    }

    std::vector<Ref<SceneObject>> _linked;
};

// Has a graphic show what another shows, while it is enabled.
template <class T>
class AGraphicsRepeater : public Component {
public:
    AGraphicsRepeater(Ref<T> source, Ref<T> target) : _source(std::move(source)), _target(std::move(target)) {}

    virtual void UpdateValue() = 0;

protected:
    Ref<T> _source;
    Ref<T> _target;

private:
    void OnEnable() override {
        _source->OnMeshDirty.Add(this, &AGraphicsRepeater::UpdateValue);
        UpdateValue();
    }
    void OnDisable() override {
        if (_source) _source->OnMeshDirty.RemoveAll(this);
    }
};

class UIImageRepeater : public AGraphicsRepeater<Image> {
public:
    using AGraphicsRepeater::AGraphicsRepeater;
    void UpdateValue() override { _target->SetSprite(_source->GetSprite()); }
};

class UITextRepeater : public AGraphicsRepeater<Text> {
public:
    using AGraphicsRepeater::AGraphicsRepeater;
    void UpdateValue() override { _target->SetText(_source->GetText()); }
};

}  // namespace orbika::ui
