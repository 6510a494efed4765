// A second draw of a mesh that lights it up: selections, blinks and glows.
// Pass 0 holds steady, pass 1 breathes, and pass 2 is a band of light that sweeps upwards.
#pass blend=alpha depth=test
#pass blend=alpha depth=test
#pass blend=additive depth=test
#include Include/Mesh

#property vec4 Color_B2E5A863 1 1 1 1
#property float Vector1_FF0F0C80 0.35  // the strength

#ifdef VERTEX
out vec4 vColor;
out float vSweep;
void main() {
    vec3 world = WorldPosition();
    float strength = Vector1_FF0F0C80 * (0.8 + 0.9 * Grazing(WorldNormal()));
#if PASS == 1
    strength *= 0.65 + 0.35 * sin(uTime * 4.5);
#endif
    vColor = vec4(Color_B2E5A863.rgb, min(Color_B2E5A863.a * strength, 1.0));
    vSweep = (uView * vec4(world, 0.0)).y * 0.06 - uTime * 0.5;
    gl_Position = ClipPosition(world);
}
#else
in vec4 vColor;
in float vSweep;
out vec4 oColor;
void main() {
    oColor = vColor;
#if PASS == 2
    oColor.a *= 0.2 + smoothstep(0.35, 0.5, abs(fract(vSweep) - 0.5));
#endif
}
#endif
