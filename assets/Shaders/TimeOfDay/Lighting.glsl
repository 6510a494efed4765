// Lights add up.
#pass blend=additive depth=test cull=off
#include Include/Marker

#ifdef FRAGMENT
uniform vec4 _MainColor;
void main() { oColor = texture(_MainTex, vUv) * _MainColor; }
#endif
