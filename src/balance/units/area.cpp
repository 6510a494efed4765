/*
 * Turns an index into a world position according to the area's type. Lines and point lists depend
 * on the index, volumes and cylinders ignore it and pick at random, and a composite area passes it
 * on to one of its sub-areas.
 */
#include "balance/api/area.h"

#include <cmath>
#include <numbers>

#include "engine/data/random.h"

namespace orbika::balance {

Vec3 Area::GetPoint(int index) const {
    switch (_settings.AreaType) {
        case AreaTypes::Line: return GetLinePoint(index);
        case AreaTypes::Volume: return VolumePoint();
        case AreaTypes::Cylinder: return CylinderPoint();
        case AreaTypes::Points: return ListedPoint(index);
        case AreaTypes::Composite: return CompositePoint(index);
        default: return GetObject().Position();
    }
}

Vec3 Area::LinePointBehind(const SceneObject& head, int index) const {
    // The first place is exactly at the head, without sideways scatter.
    if (index == 0) return head.Position();
    // With a step of 2, index 3 stands 6 behind the head.
    const float back = _settings.Step * static_cast<float>(index);
    const float sideways = Random::Range(-_settings.XOffset, _settings.XOffset);
    return head.Position() - head.Forward() * back + head.Right() * sideways;
}

Vec3 Area::VolumePoint() const {
    const Vec3 share{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
    // Half the size reaches each way from the centre. The object's rotation is not applied here,
    // unlike in CylinderPoint.
    return GetObject().Position() + _settings.Center + share * _settings.Size * 0.5f;
}

Vec3 Area::CylinderPoint() const {
    // The root spreads the points evenly over the disc.
    const float distance = std::sqrt(Random::Value()) * _settings.Radius;
    const float angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    const float height = Random::Range(-_settings.Height, _settings.Height) * 0.5f;
    const Vec3 local{std::cos(angle) * distance, height, std::sin(angle) * distance};
    return GetObject().Position() + _settings.Center + GetObject().Rotation() * local;
}

Vec3 Area::ListedPoint(int index) const {
    const auto& points = _settings.PointsList;
    const int count = static_cast<int>(points.size());
    // An empty list or a negative index falls back to the line.
    if (index < 0 || count == 0) return GetLinePoint(index);
    // Indices past the list queue up behind its last point: with 4 points, index 4 stands one step
    // behind the fourth.
    return index < count ? points[index]->Position() : LinePointBehind(*points.back(), index - count + 1);
}

Vec3 Area::CompositePoint(int index) const {
    const auto& areas = _settings.SubAreas;
    if (_settings.PointGenerationMethod == PointGenerationMethods::Random) return Random::Pick(areas)->GetPoint(index);

    if (_settings.PointGenerationMethod == PointGenerationMethods::Ordered) {
        for (const Ref<Area>& area : areas) {
            if (!area) continue;
            const int limit = area->_settings.PointLimit;
            // A limit below 1 means no limit, and the last area takes whatever is left over. With
            // limits of 3 and 5, index 4 becomes index 1 of the second area.
            if (limit < 1 || index < limit || &area == &areas.back()) return area->GetPoint(index);
            index -= limit;
        }
    }
    // Reached when no sub-area took the index, for example with an empty list.
    return GetObject().Position();
}

}  // namespace orbika::balance
