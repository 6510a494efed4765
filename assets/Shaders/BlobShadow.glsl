// A soft round shadow on a square.
#pass blend=alpha depth=test cull=off
#queue 2900
#include Include/Mesh

#property vec4 _Color 0.05 0.06 0.2 0.42

#ifdef VERTEX
out vec2 vOffset;
void main() {
    vOffset = aUv * 2.0 - 1.0;
    gl_Position = ClipPosition(WorldPosition());
}
#else
in vec2 vOffset;
out vec4 oColor;
void main() { oColor = vec4(_Color.rgb, _Color.a * (1.0 - smoothstep(0.15, 1.0, dot(vOffset, vOffset)))); }
#endif
