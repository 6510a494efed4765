// Spreads the light mask. Pass 0 blurs across; pass 1 upwards, softly; pass 2 upwards, with a defined edge.
#pass depth=off cull=off
#pass depth=off cull=off
#pass depth=off cull=off
#include Include/FullScreen
#include Include/Gauss

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _GaussSamples[32];
uniform float _Width;
uniform float _Intensity;
uniform vec2 _CameraSize;

void main() {
    vec2 stride = (PASS == 0 ? vec2(1, 0) : vec2(0, 1)) / _CameraSize;
    vec3 light = Blur(_MainTex, vUv, stride, _Width, _GaussSamples).rgb;
#if PASS > 0
    light *= _Intensity;
#endif
#if PASS == 2
    light *= smoothstep(0.15, 0.3, max(light.r, max(light.g, light.b)));
#endif
    oColor = vec4(light, 1.0);
}
#endif
