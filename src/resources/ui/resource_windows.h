#pragma once

// The windows of the resources, for whoever opens them.
namespace orbika::resources {

// The three stores and the crew's day.
class ControlPanelView;
// What a tap on the marker over an unpowered module opens.
class LowPowerPopup;

}  // namespace orbika::resources
