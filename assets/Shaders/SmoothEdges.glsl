// Softens stair-steps in a finished picture, for devices on which multisampling costs too much: each pixel that lies
// on an edge is blurred along that edge.
#pass depth=off cull=off
#include Include/FullScreen

#property sampler2D _MainTex

#ifdef FRAGMENT
vec4 At(vec2 pixels) { return textureLod(_MainTex, vUv + pixels / uTargetSize, 0.0); }
float Luma(vec4 color) { return dot(color, vec4(0.3, 0.55, 0.15, 0.25)); }

void main() {
    float northWest = Luma(At(vec2(-0.5, 0.5)));
    float northEast = Luma(At(vec2(0.5, 0.5)));
    float southWest = Luma(At(vec2(-0.5, -0.5)));
    float southEast = Luma(At(vec2(0.5, -0.5)));
    vec2 along = vec2(southWest + southEast - northWest - northEast, northEast + southEast - northWest - southWest);

    // A weak gradient leaves the two samples on the pixel itself.
    along *= 0.7 / max(max(abs(along.x), abs(along.y)), 0.12);
    oColor = (At(along) + At(-along)) * 0.5;
}
#endif
