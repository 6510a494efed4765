// A lit mesh that ends along a glowing edge. The shader that includes this defines `Inside`: how far the vertex lies
// within the part that is kept, in widths of the edge.
#include Include/Lighting

#property vec4 _EdgeColor 0.6 0.95 1 1

#ifdef VERTEX
out vec4 vColor;
out float vInside;
float Inside(vec3 world);
void main() {
    vec3 world = WorldPosition();
    vColor = Shade(WorldNormal());
    vInside = Inside(world);
    gl_Position = ClipPosition(world);
}
#else
in vec4 vColor;
in float vInside;
out vec4 oColor;
void main() {
    if (vInside < 0.0) discard;
    // The cut opens the mesh, and its inside glows like the edge.
    float edge = gl_FrontFacing ? 1.0 - smoothstep(0.3, 1.0, vInside) : 0.85;
    oColor = vec4(mix(vColor.rgb, _EdgeColor.rgb, edge), vColor.a);
}
#endif
