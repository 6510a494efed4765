// Adds a colour to a graphic, within its shape.
#property vec4 _Tint 0 0 0 0

vec4 Shade(vec4 color) { return vec4(min(color.rgb + _Tint.rgb * color.a, color.a), color.a); }

#include Include/Ui
