// The standard surface, taking shape out of a hologram.
#include Include/Lighting
#include Include/Dissolve

#property float _AlphaThreshold 1  // 0 is nothing, 1 the whole mesh

float Shown() { return _AlphaThreshold; }

#ifdef VERTEX
vec4 Surface(vec3 normal) { return Shade(normal); }
#endif
