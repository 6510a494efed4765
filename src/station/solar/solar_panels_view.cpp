/*
 * Places the solar wings, shows the look for their level and lays trusses out to the station's
 * edge. The central columns decide where a wing stands, and the edge columns how far its panels
 * slide out from there, so a change of centre works out the edge again. Each wing also moves its
 * own foot when its trigger touches a docking socket. The cell width must be set before any column
 * is applied.
 */
#include "station/solar/solar_panels_view.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "framework/services/logging.h"
#include "station/api/docking_socket.h"

namespace orbika::station {

// A wing

void SolarPanelsGroup::OnCreate() {
    // Taken before the contact handlers are added, so it is the unclamped place that ResetBasement
    // returns to.
    _originalBasementPosition = _parts.Basement->LocalPosition();
    SphereCollider& sphere = *GetObject().GetComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.OnTriggerEnter.Add(this, &SolarPanelsGroup::OnContactBegan);
    sphere.OnTriggerExit.Add(this, &SolarPanelsGroup::ResetBasement);
}

void SolarPanelsGroup::SetLevel(int level) {
    if (level == _level) return;
    _level = level;

    const int looks = static_cast<int>(_parts.Levels.size());
    if (level < 0 || level > looks) {
        _logger->PrintLog(
            fmt::format("{}.SetLevel: Level value '{}' is out of level views range ({})", TypeName(), level, looks),
            LogType::Warning);
    }
    for (int look = 0; look < looks; ++look) {
        // Levels past the end show the last look: with 4 looks, level 6 shows look 3. A negative
        // level hides them all.
        if (_parts.Levels[look]) _parts.Levels[look]->SetActive(look == std::min(level, looks - 1));
    }
}

void SolarPanelsGroup::SetPosition(Vec3 position) { GetObject().SetPosition(position); }

void SolarPanelsGroup::SetPivotPosition(Vec3 position) { _parts.PanelsPivot->SetLocalPosition(position); }

void SolarPanelsGroup::ResetBasement() { _parts.Basement->SetLocalPosition(_originalBasementPosition); }

void SolarPanelsGroup::OnContactBegan(Collider& other) {
    // Each contact first undoes the last clamp, so touching something without a sleeved socket
    // leaves the foot at its original place.
    ResetBasement();
    const auto socket = other.GetObject().GetComponent<DockingSocket>();
    if (!socket || !socket->HasSleeve()) return;

    const float gateway = socket->CorrespondingGatewayPosition().x;
    Vec3 foot = _parts.Basement->Position();
    // The wall is added away from the middle: with a thickness of 0.6, a gateway at 7.5 puts the
    // foot at 8.1, and one at -7.5 puts it at -8.1.
    foot.x = gateway > 0 ? gateway + _parts.ModuleWallThickness : gateway - _parts.ModuleWallThickness;
    _parts.Basement->SetPosition(foot);
    socket->HideSleeve();
    socket->CloseDoor();
}

// Both sides

void SolarPanelsView::SetPanelsLevel(int level) {
    for (const auto& group : _rightGroups) group->SetLevel(level);
    for (const auto& group : _leftGroups) group->SetLevel(level);
}

void SolarPanelsView::SetCentralMinPos(int x) {
    _minXCenter = x;
    // The half cell reaches the column's outer side: with cells 15 wide, column -2 puts the wing
    // at -37.5.
    for (const auto& group : _leftGroups) group->SetPosition(Across(x - 0.5f));
    SetEdgeMinPos(_minXEdge);
}

void SolarPanelsView::SetCentralMaxPos(int x) {
    _maxXCenter = x;
    for (const auto& group : _rightGroups) group->SetPosition(Across(x + 0.5f));
    SetEdgeMaxPos(_maxXEdge);
}

void SolarPanelsView::SetEdgeMinPos(int x) {
    _minXEdge = x;
    // The left wing is turned round, so a positive offset leads outwards here too. Centre -1 and
    // edge -3 slide the panels two cells; an edge inside the centre gives zero.
    for (const auto& group : _leftGroups) group->SetPivotPosition(Across(std::max(_minXCenter - x, 0)));
    RebuildBars();
}

void SolarPanelsView::SetEdgeMaxPos(int x) {
    _maxXEdge = x;
    for (const auto& group : _rightGroups) group->SetPivotPosition(Across(std::max(x - _maxXCenter, 0)));
    RebuildBars();
}

// Starts afresh each time, with one bar for each column beyond the centre up to the edge: centre
// -1 and edge -3 give bars at -2 and -3.
void SolarPanelsView::RebuildBars() {
    for (const Ref<SceneObject>& bar : std::exchange(_bars, {})) bar->Destroy();
    for (int x = _minXCenter - 1; x >= _minXEdge; --x) {
        SceneObject& bar = AddBar(x, 0);
        bar.SetName(bar.Name() + " left");
    }
    for (int x = _maxXCenter + 1; x <= _maxXEdge; ++x) AddBar(x, 180);
}

SceneObject& SolarPanelsView::AddBar(int x, float yaw) {
    return *_bars.emplace_back(Instantiate(_barPrefab, Across(x), Euler(0, yaw, 0), &GetObject()));
}

// Trying it out

void SolarPanelsTest::Start() {
    _view = GetObject().GetComponent<SolarPanelsView>();
    // The width starts at 0, which would put every column at the origin.
    _view->Init({15, 0, 15});
    ApplyCentral();
    ApplyEdges();
}

void SolarPanelsTest::Update() {
    for (const Input::Keystroke& keystroke : Input::Current().Keystrokes()) {
        if (keystroke == Input::Keystroke("1")) ApplyCentral();
        if (keystroke == Input::Keystroke("2")) ApplyEdges();
    }
}

void SolarPanelsTest::ApplyCentral() const {
    _view->SetCentralMinPos(CentralMin);
    _view->SetCentralMaxPos(CentralMax);
}

void SolarPanelsTest::ApplyEdges() const {
    _view->SetEdgeMinPos(EdgeMin);
    _view->SetEdgeMaxPos(EdgeMax);
}

}  // namespace orbika::station
