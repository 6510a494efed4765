// The body of every interface shader. The including file defines `vec4 Shade(vec4 color)` for the fragment stage;
// colours are multiplied by their alpha throughout. The passes: plain, cut out for the stencil, softly masked.
#property sampler2D _MainTex
#property sampler2D _MaskTex
#property vec4 _MaskSettings 1 0 0 0
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off
#pass blend=premultiplied depth=off cull=off

#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
flat out float vStraightAlpha;
#if PASS == 2
out vec2 vMaskUv;
#endif

void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vStraightAlpha = aExtra.z;
#if PASS == 2
    vMaskUv = aExtra.xy;
#endif
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
flat in float vStraightAlpha;
out vec4 oColor;

#if PASS == 2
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
    vec4 texel = texture(_MainTex, vUv);
    texel.rgb *= mix(1.0, texel.a, vStraightAlpha);
#if PASS == 1
    if (texel.a < 0.5) discard;
#endif
    oColor = Shade(texel * vColor);
#if PASS == 2
    oColor *= MaskCoverage();
#endif
}
#endif
