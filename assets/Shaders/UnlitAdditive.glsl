// A flat colour or a picture that adds light: beams, jets, holograms.
#pass blend=additive depth=test cull=off
#include Include/Mesh
#include Include/Textured

#property vec4 _Color 1 1 1 1

#ifdef VERTEX
vec4 Tint() { return aColor * _Color; }
#endif
