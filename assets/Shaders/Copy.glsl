// A texture over the whole target.
#pass depth=off cull=off
#include Include/FullScreen

#property sampler2D _MainTex

#ifdef FRAGMENT
void main() { oColor = texture(_MainTex, vUv); }
#endif
