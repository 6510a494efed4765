// Stars that twinkle, drift a little against the camera and set behind the planet.
// aPosition: the place in a repeating square of sky, and the size; aEmissive: the twinkle's phase.
#pass blend=additive depth=off cull=off
#include Include/Planet

#ifdef VERTEX
out vec4 vColor;
out vec2 vOffset;
void main() {
    float size = aPosition.z;
    vec2 drift = uView[3].xy * size * 0.22 + vec2(uTime * size * 0.06, 0.0);
    vec2 span = vec2(max(uTargetSize.x, uTargetSize.y)) / uTargetSize * 1.06;
    vec2 center = (fract(aPosition.xy + drift) - 0.5) * span + 0.5;

    float clear = smoothstep(0.01, 0.07, length(FromPlanet(center)) - kPlanetRadius);
    float twinkle = 0.78 + 0.22 * sin(uTime * (0.8 + aEmissive * 1.6) + aEmissive * 40.0);
    vColor = vec4(aColor.rgb, aColor.a * clear * twinkle);
    vOffset = aUv * 2.0 - 1.0;
    vec2 corner = vOffset * size * vec2(uTargetSize.y / uTargetSize.x, 1.0);
    gl_Position = vec4((center + corner) * 2.0 - 1.0, 1.0, 1.0);
}
#else
in vec4 vColor;
in vec2 vOffset;
out vec4 oColor;
void main() {
    float falloff = max(1.0 - length(vOffset), 0.0);
    float core = falloff * falloff * falloff * 1.8;
    float rays = falloff * max(1.0 - min(abs(vOffset.x), abs(vOffset.y)) * 9.0, 0.0) * 0.7;
    oColor = vec4(vColor.rgb, vColor.a * min(core + rays, 1.0));
}
#endif
