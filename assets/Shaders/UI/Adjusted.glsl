// Greys a graphic out or flashes it brighter.
#property float _Saturation 1
#property float _Multiplication 1

vec4 Shade(vec4 color) {
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(min(mix(vec3(grey), color.rgb, _Saturation) * _Multiplication, color.a), color.a);
}

#include Include/Ui
