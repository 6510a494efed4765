// A flat colour or a picture, blended by its alpha.
#pass blend=alpha depth=test cull=off
#include Include/Mesh
#include Include/Textured

#property vec4 _Color 1 1 1 1

#ifdef VERTEX
vec4 Tint() { return aColor * _Color; }
#endif
