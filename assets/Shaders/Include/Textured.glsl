// A texture times the vertex's colour. The shader that includes this defines `Tint`.
#property sampler2D _MainTex
#property vec4 _MainTexTransform 1 1 0 0
#property vec2 _ScrollSpeed 0 0  // in textures a second

#ifdef VERTEX
out vec4 vColor;
out vec2 vUv;
vec4 Tint();
void main() {
    vColor = Tint();
    vUv = aUv * _MainTexTransform.xy + _MainTexTransform.zw + fract(_ScrollSpeed * uTime);
    gl_Position = ClipPosition(WorldPosition());
}
#else
in vec4 vColor;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = texture(_MainTex, vUv) * vColor; }
#endif
