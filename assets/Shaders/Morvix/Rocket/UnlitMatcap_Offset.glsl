// A conveyor belt: slats that travel over the mesh's uv. The shut-off finds belts by this shader's name.
#include Include/Lighting

#property vec2 Offset_Speed 0 1  // slats a second
#property vec2 _Slats 0 8        // slats in one unit of uv

#ifdef VERTEX
out vec4 vColor;
out float vSlat;
void main() {
    vColor = Shade(WorldNormal());
    vSlat = dot(aUv, _Slats) - fract((Offset_Speed.x + Offset_Speed.y) * uTime);
    gl_Position = ClipPosition(WorldPosition());
}
#else
in vec4 vColor;
in float vSlat;
out vec4 oColor;
void main() {
    float slat = smoothstep(0.25, 0.35, abs(fract(vSlat) - 0.5));
    oColor = vec4(vColor.rgb * (0.85 + 0.7 * slat), 1.0);
}
#endif
