// The finished part of a module under construction: what lies in front of "_Plane".
#include Include/Cut

#property vec4 _Plane 0 1 0 1000
#property float _Softness 0.3
#property float _WhiteLineSoftness 0.3

#ifdef VERTEX
float Inside(vec3 world) {
    return (dot(_Plane.xyz, world) + _Plane.w) / max(_Softness + _WhiteLineSoftness, 0.01);
}
#endif
