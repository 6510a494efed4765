// Rings that ripple out along a blurred shape, whose red channel falls from 1 on the shape to 0 far from it.
#pass blend=alpha depth=test cull=off
#include Include/Mesh

#property vec4 _Color 1 1 1 1
#property sampler2D _GradientTex
#property float _Speed 150         // degrees of ripple a second
#property float _Width 2           // higher is thinner
#property float _Count 40          // radians of ripple across the whole gradient
#property float _Distance 1        // how much of the gradient the rings cover
#property float _AdditiveOffset 0  // a steady glow between the rings

#ifdef VERTEX
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = ClipPosition(WorldPosition());
}
#else
in vec2 vUv;
out vec4 oColor;
void main() {
    float nearness = texture(_GradientTex, vUv).r;
    float ripple = pow(max(sin(nearness * _Count + radians(_Speed) * uTime) * 0.5 + 0.5, 1e-4), _Width);
    float reach = clamp((nearness - 1.0) / max(_Distance, 0.001) + 1.0, 0.0, 1.0);
    oColor = vec4(_Color.rgb, _Color.a * min(ripple + _AdditiveOffset, 1.0) * reach);
}
#endif
