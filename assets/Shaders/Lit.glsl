// The standard surface.
#include Include/Lighting
#include Include/VertexColor

#property float Vector1_B9DC386C 0  // pulses of light a second, for things that ask to be picked up

#ifdef VERTEX
void main() {
    vec3 normal = WorldNormal();
    float pulse = 0.5 - 0.5 * cos(fract(uTime * Vector1_B9DC386C) * 6.2832);
    vColor = vec4(Shade(normal).rgb + pulse * (0.25 + 0.5 * Grazing(normal)), 1.0);
    gl_Position = ClipPosition(WorldPosition());
}
#endif
