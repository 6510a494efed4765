// A particle, a trail or a line. `aExtra.x` picks the shape, in the order of `ParticleSprite`.
#ifdef VERTEX
out vec4 vColor;
out vec2 vUv;
flat out float vShape;
void main() {
    vColor = aColor;
    vUv = aUv;
    vShape = aExtra.x;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#else
in vec4 vColor;
in vec2 vUv;
flat in float vShape;
out vec4 oColor;

float Coverage(vec2 at) {
    float radius = length(at);
    float falloff = max(1.0 - radius, 0.0);
    if (vShape < 0.5) return falloff * falloff * (3.0 - 2.0 * falloff);
    if (vShape < 1.5) return smoothstep(0.0, 0.25, falloff);
    if (vShape < 2.5) return 1.0 - smoothstep(0.7, 1.05, sqrt(abs(at.x)) + sqrt(abs(at.y)));
    if (vShape < 3.5) return 1.0 - smoothstep(0.03, 0.14, abs(radius - 0.85));
    return 1.0 - smoothstep(0.8, 1.0, max(abs(at.x), abs(at.y)));
}

void main() { oColor = vec4(vColor.rgb, vColor.a * Coverage(vUv * 2.0 - 1.0)); }
#endif
