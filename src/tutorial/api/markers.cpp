#include "tutorial/api/markers.h"

namespace orbika::tutorial {

void PointerMarkerView::OnEnable() { _registration = StartRoutine(Register()); }

void PointerMarkerView::OnDisable() {
    _registration.Stop();
    if (_markersModel) _markersModel->RemoveMarkerFromModel(this);
}

Routine PointerMarkerView::Register() {
    while (!_markersModel) co_await NextFrame();
    _markersModel->AddMarkerToModel(this);
}

}  // namespace orbika::tutorial
