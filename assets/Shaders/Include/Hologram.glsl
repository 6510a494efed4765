// A see-through projection with drifting scan lines. The shader that includes this defines `Presence`: below 0 the
// surface is left out, and it brightens towards 0 from 1.
#include Include/Mesh

#property vec4 _Color 0.24 0.78 1 0.55
#property vec4 _Direction 0 0.5 0 0  // the scan lines drift along this

#ifdef VERTEX
out vec4 vColor;
out float vPresence;
out float vScan;
float Presence(vec3 world);
void main() {
    vec3 world = WorldPosition();
    vec3 normal = WorldNormal();
    float brightness = 0.7 + 0.3 * normal.y + 0.5 * Grazing(normal);
    float tone = 0.6 + 0.4 * dot(aColor.rgb, vec3(0.333));
    vColor = vec4(_Color.rgb * brightness * tone, _Color.a);
    vPresence = Presence(world);
    vScan = dot(world, _Direction.xyz) * 2.0 - uTime * 0.8;
    gl_Position = ClipPosition(world);
}
#else
in vec4 vColor;
in float vPresence;
in float vScan;
out vec4 oColor;
void main() {
    float line = smoothstep(0.3, 0.5, abs(fract(vScan) - 0.5));
    float edge = 1.0 - clamp(vPresence, 0.0, 1.0);
    float alpha = min(vColor.a * (0.75 + 0.45 * line) + edge * 0.4, 1.0) * step(0.0, vPresence);
    oColor = vec4(vColor.rgb + line * 0.12 + edge * 0.5, alpha);
}
#endif
