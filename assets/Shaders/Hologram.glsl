// The part of a module that is not built yet: what lies behind "_Plane". Without a plane, the whole mesh.
#pass blend=alpha depth=test
#include Include/Hologram

#property vec4 _Plane 0 0 0 -1

#ifdef VERTEX
float Presence(vec3 world) { return -(dot(_Plane.xyz, world) + _Plane.w); }
#endif
