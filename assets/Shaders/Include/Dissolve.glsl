// A mesh that grows in patches with glowing rims. The shader that includes this defines `Shown`, from 0 to 1, and
// `Surface`, the colour between the rims.
#include Include/Noise

#property vec4 _EdgeColor 0.75 0.97 1 1

float Shown();

#ifdef VERTEX
out vec4 vColor;
out vec3 vWorld;
vec4 Surface(vec3 normal);
void main() {
    vWorld = WorldPosition();
    vColor = Surface(WorldNormal());
    gl_Position = ClipPosition(vWorld);
}
#else
in vec4 vColor;
in vec3 vWorld;
out vec4 oColor;
void main() {
    const float kRim = 0.12;
    float inside = Shown() * (1.0 + kRim) - Noise(vWorld * 0.9);
    if (inside <= 0.0) discard;
    oColor = mix(_EdgeColor, vColor, smoothstep(0.0, kRim, inside));
}
#endif
