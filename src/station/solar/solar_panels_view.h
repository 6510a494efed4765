#pragma once

#include <vector>

#include "engine/injection/view.h"
#include "engine/scene/template.h"

namespace orbika {
class Collider;
}
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::station {

// One solar wing. Its own +x points away from the station, and its foot clamps to the module that it touches.
class SolarPanelsGroup : public View {
public:
    struct Parts {
        Ref<SceneObject> PanelsPivot;
        // One look for each level.
        std::vector<Ref<SceneObject>> Levels;
        Ref<SceneObject> Basement;
        float ModuleWallThickness = 0;
    };
    explicit SolarPanelsGroup(Parts parts) : _parts(std::move(parts)) {}

    int Level() const { return _level; }
    void SetLevel(int level);
    void SetPosition(Vec3 position);
    // Slides the panels out, in the wing's own space.
    void SetPivotPosition(Vec3 position);

private:
    void OnCreate() override;
    void OnContactBegan(Collider& other);
    void ResetBasement();

    Inject<framework::ILoggerService> _logger{this};
    Parts _parts;
    int _level = -1;
    Vec3 _originalBasementPosition;
};

// The wings at both ends of the station's central row, and the trusses that carry them past its widest part.
class SolarPanelsView : public Component {
public:
    using Groups = std::vector<Ref<SolarPanelsGroup>>;

    SolarPanelsView(Template barPrefab, Groups rightGroups, Groups leftGroups)
        : _barPrefab(std::move(barPrefab)), _rightGroups(std::move(rightGroups)), _leftGroups(std::move(leftGroups)) {}

    void Init(Vec3 cellWorldSize) { _cellWidth = cellWorldSize.x; }
    void SetPanelsLevel(int level);

    // The outermost grid columns of the central row, and of the whole station
    void SetCentralMinPos(int x);
    void SetCentralMaxPos(int x);
    void SetEdgeMinPos(int x);
    void SetEdgeMaxPos(int x);

private:
    Vec3 Across(float cells) const { return kRight * (_cellWidth * cells); }
    void RebuildBars();
    SceneObject& AddBar(int x, float yaw);

    Template _barPrefab;
    Groups _rightGroups;
    Groups _leftGroups;
    std::vector<Ref<SceneObject>> _bars;
    float _cellWidth = 0;
    int _minXCenter = 0;
    int _maxXCenter = 0;
    int _minXEdge = 0;
    int _maxXEdge = 0;
};

// For trying the view without a station: the key 1 applies the central columns again, and 2 the edges.
class SolarPanelsTest : public Component {
public:
    int CentralMin = 0;
    int CentralMax = 0;
    int EdgeMin = 0;
    int EdgeMax = 0;

private:
    void Start() override;
    void Update() override;
    void ApplyCentral() const;
    void ApplyEdges() const;

    Ref<SolarPanelsView> _view;
};

}  // namespace orbika::station
