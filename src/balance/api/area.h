#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace orbika::balance {

enum class AreaTypes { None, Line, Volume, Cylinder, Points, Composite };
enum class PointGenerationMethods { None, Ordered, Random };

// Hands out places in the world by index: in a queue behind its object, within a shape, from a list or from other
// areas.
class Area : public Component {
public:
    struct Settings {
        AreaTypes AreaType = AreaTypes::Line;
        // How many points it takes as a member of an ordered composite; below 1, all that are left.
        int PointLimit = -1;

        // A line: the distance between points, and how far each may stray sideways. It also continues a list.
        float Step = 1.5f;
        float XOffset = 0.2f;

        // A volume or a cylinder. The centre is an offset along the world's axes.
        Vec3 Center{0};
        Vec3 Size{1};
        float Radius = 1;
        float Height = 0;

        std::vector<Ref<SceneObject>> PointsList = {};

        PointGenerationMethods PointGenerationMethod = PointGenerationMethods::Random;
        std::vector<Ref<Area>> SubAreas = {};
    };

    explicit Area(Settings settings) : _settings(std::move(settings)) {}

    AreaTypes AreaType() const { return _settings.AreaType; }
    Vec3 GetPoint(int index) const;
    Vec3 GetLinePoint(int index) const { return LinePointBehind(GetObject(), index); }

private:
    Vec3 LinePointBehind(const SceneObject& head, int index) const;
    Vec3 VolumePoint() const;
    Vec3 CylinderPoint() const;
    Vec3 ListedPoint(int index) const;
    Vec3 CompositePoint(int index) const;

    Settings _settings;
};

}  // namespace orbika::balance
