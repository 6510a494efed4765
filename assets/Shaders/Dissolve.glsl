// A shell of light that closes over a module while its look is swapped, and opens again.
#pass blend=alpha depth=test
#include Include/Mesh
#include Include/Dissolve

#property float _Progress 0
#property vec4 _Color 0.45 0.85 1 0.95

float Shown() { return _Progress; }

#ifdef VERTEX
vec4 Surface(vec3 normal) { return vec4(_Color.rgb * (0.85 + 0.15 * normal.y) + 0.3 * Grazing(normal), _Color.a); }
#endif
