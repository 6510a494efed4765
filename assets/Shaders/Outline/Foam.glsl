// Turns a silhouette into lines that ripple away from it. Passes 0 and 1 in screen space, 2 and 3 in local space.
#pass depth=off cull=off
#pass blend=alpha depth=off cull=off
#pass depth=off cull=off
#pass blend=alpha depth=off cull=off
#include Include/OutlineBlur

#ifdef FRAGMENT
uniform sampler2D _FoamMainTex;
uniform sampler2D _FoamMaskDefaultScaleTex;
uniform float _FoamSpeed;
uniform float _LineWidth;

void main() {
    float blurred = Blur(_FoamMainTex, vUv, Stride(PASS >= 2), _Width, _GaussSamples).g;
#if PASS % 2 == 0
    oColor = vec4(blurred);
#else
    // The root evens out the blur's slope, so that the lines keep their distance.
    float nearness = sqrt(blurred);
    float line = smoothstep(-0.1, 0.5, sin(nearness * _LineWidth + radians(_FoamSpeed) * uTime));
    float outside = 1.0 - texture(_FoamMaskDefaultScaleTex, vUv).g;
    oColor = vec4(_Color.rgb, _Color.a * line * min(nearness * _Intensity, 1.0) * outside);
#endif
}
#endif
