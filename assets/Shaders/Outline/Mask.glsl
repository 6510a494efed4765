// An object's silhouette, for both kinds of outline.
// Pass 0 is the whole shape, pass 1 leaves out what its texture cuts away, pass 2 keeps one side of it.
#pass blend=max depth=test cull=off
#pass blend=max depth=test cull=off
#pass blend=max depth=test cull=off
#include Include/Mesh

uniform float _Offset;
uniform float _OffsetOrigin;
uniform vec3 _BoundsCenter;
uniform float _Cutoff;
uniform float _DotThreshold;
uniform float _DotSharpness;
uniform vec2 _DotClampDirection;

#ifdef VERTEX
out vec2 vUv;
out vec2 vFromCenter;
void main() {
    vec3 world = WorldPosition();
    vUv = aUv;
    vFromCenter = (uView * vec4(world - _BoundsCenter, 0.0)).xy;

    // The shape grows across the screen only, and comes forward a little so that it is not hidden by itself.
    vec3 away = world - mix(uModel[3].xyz, _BoundsCenter, _OffsetOrigin);
    away -= TowardsCamera() * dot(away, TowardsCamera());
    world += away * (_Offset / max(length(away), 1e-4)) + TowardsCamera() * (0.05 + abs(_Offset));
    gl_Position = ClipPosition(world);
}
#else
// Each feature sets its own; the other one stays white.
uniform sampler2D _MainTex;
uniform sampler2D _FoamMainTex;

in vec2 vUv;
in vec2 vFromCenter;
out vec4 oColor;
void main() {
    float coverage = 1.0;
#if PASS == 1
    if (texture(_MainTex, vUv).a * texture(_FoamMainTex, vUv).a < _Cutoff) discard;
#elif PASS == 2
    float facing = dot(vFromCenter, _DotClampDirection) / max(length(vFromCenter), 1e-4);
    coverage = clamp((facing - _DotThreshold) * _DotSharpness, 0.0, 1.0);
#endif
    oColor = vec4(coverage);
}
#endif
