// Where shadows overlap, the darkest holds.
#pass blend=max depth=test cull=off
#include Include/Marker

#ifdef FRAGMENT
uniform float _ShadowStrength;
uniform float _ShadowPower;
void main() { oColor = vec4(pow(max(texture(_MainTex, vUv).a, 1e-5), _ShadowPower) * _ShadowStrength); }
#endif
