#pragma once

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"

namespace orbika {

class RectTransform;

// The base of components that take part in a canvas: in its layout, its drawing or its hit-testing. Whoever overrides
// `OnAttached`, `OnEnable` or `OnDisable` calls the ones here too.
class UiComponent : public Component {
public:
    // The object's rectangle, added along with this component if there was none.
    RectTransform& GetRectTransform() const { return *_rectTransform; }

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    // The rectangle has a new size or pivot.
    virtual void OnRectChanged() {}
    // A canvas group above has changed whether it is interactable.
    virtual void OnGroupChanged() {}

    void MarkLayoutDirty();
    void MarkCanvasDirty();

    // For `CopyTo`: a new component on the clone, switched on or off like this one.
    template <class T, class... Args>
    T& AddCopy(SceneObject& clone, Args&&... args) const {
        T& copy = clone.AddComponent<T>(std::forward<Args>(args)...);
        copy.SetEnabled(IsEnabled());
        return copy;
    }

private:
    friend class CanvasGroup;
    friend class RectTransform;

    // Unset until the component is on its object.
    RectTransform* _rectTransform = nullptr;
};

}  // namespace orbika
