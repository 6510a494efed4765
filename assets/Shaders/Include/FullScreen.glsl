// The vertex stage of a full-screen draw.
#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = aPosition.xy * 0.5 + 0.5;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
#else
in vec2 vUv;
out vec4 oColor;
#endif
