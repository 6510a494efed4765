// Turns a silhouette into an outline. Passes 0 and 1: the glow around it and its fill; 2 and 3: the glow inside its
// edge; 4 and 5: as 0 and 1, in local space.
#pass depth=off cull=off
#pass blend=alpha depth=off cull=off
#pass depth=off cull=off
#pass blend=alpha depth=off cull=off
#pass depth=off cull=off
#pass blend=alpha depth=off cull=off
#include Include/OutlineBlur

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform sampler2D _MaskDefaultScaleTex;
uniform vec4 _FillColor;
uniform vec4 _InnerColor;
uniform float _InnerWidth;
uniform float _InnerIntensity;
uniform float _InnerGaussSamples[32];

void main() {
#if PASS == 2 || PASS == 3
    float blurred = Blur(_MainTex, vUv, Stride(false), _InnerWidth, _InnerGaussSamples).g;
#else
    float blurred = Blur(_MainTex, vUv, Stride(PASS >= 4), _Width, _GaussSamples).g;
#endif

#if PASS % 2 == 0
    oColor = vec4(blurred);
#elif PASS == 3
    // The weights fall a little short of 1, which deep inside the shape must not count as an edge.
    float edge = clamp((0.86 - blurred) * _InnerIntensity, 0.0, 1.0);
    oColor = vec4(_InnerColor.rgb, min(_InnerColor.a * edge, 1.0) * texture(_MaskTex, vUv).g);
#else
    vec4 glow = vec4(_Color.rgb, _Color.a * min(blurred * _Intensity, 1.0));
    oColor = mix(glow, _FillColor, texture(_MaskDefaultScaleTex, vUv).g);
#endif
}
#endif
