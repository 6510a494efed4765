// A shadow or light marker drawn into its mask.
#include Include/Mesh

#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = ClipPosition(WorldPosition());
}
#else
uniform sampler2D _MainTex;
in vec2 vUv;
out vec4 oColor;
#endif
