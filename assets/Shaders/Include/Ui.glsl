// The body of every interface shader. The including file defines `vec4 Shade(vec4 color)` for the fragment stage;
// colours are multiplied by their alpha throughout. The passes: plain, cut out for the stencil, softly masked; then
// the same three again for pictures on the atlas's pages, a layer each, whose layer comes with each vertex.
#property sampler2D _MainTex
#property sampler2DArray _Pages
#property sampler2D _MaskTex
#property vec4 _MaskSettings 1 0 0 0
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off
#define STAGE (PASS - PASS / 3 * 3)
#define ON_PAGES (PASS >= 3)

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
flat out float vStraightAlpha;
flat out float vPage;
#if STAGE == 2
out vec2 vMaskUv;
#endif

void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vStraightAlpha = aExtra.z;
    vPage = aExtra.w;
#if STAGE == 2
    vMaskUv = aExtra.xy;
#endif
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
flat in float vStraightAlpha;
flat in float vPage;
out vec4 oColor;

#if STAGE == 2
in vec2 vMaskUv;

float MaskCoverage() {
    const float kWidestBlur = 0.012;
    vec2 size = vec2(textureSize(_MaskTex, 0));
    vec2 reach = vec2(1.0, size.x / size.y) * kWidestBlur * _MaskSettings.x;
    vec2 a = reach * vec2(0.9, 0.35);
    vec2 b = reach * vec2(-0.35, 0.9);
    float coverage = 0.25 * (texture(_MaskTex, vMaskUv + a).a + texture(_MaskTex, vMaskUv - a).a +
                             texture(_MaskTex, vMaskUv + b).a + texture(_MaskTex, vMaskUv - b).a);
    return mix(coverage, 1.0 - coverage, _MaskSettings.y);
}
#endif

void main() {
#if ON_PAGES
    vec4 texel = texture(_Pages, vec3(vUv, vPage));
#else
    vec4 texel = texture(_MainTex, vUv);
#endif
    texel.rgb *= mix(1.0, texel.a, vStraightAlpha);
#if STAGE == 1
    if (texel.a < 0.5) discard;
#endif
    oColor = Shade(texel * vColor);
#if STAGE == 2
    oColor *= MaskCoverage();
#endif
}
#endif
