// Lays the two masks over the picture: shadows cover it with night blue, and light lifts them and adds its colour.
#pass blend=premultiplied depth=off cull=off
#include Include/FullScreen

#ifdef FRAGMENT
uniform sampler2D _ShadowMask;
uniform sampler2D _LightMask;
uniform float _Intensity;

const vec3 kNight = vec3(0.03, 0.04, 0.16);
const float kLightShare = 0.35;

void main() {
    vec3 light = texture(_LightMask, vUv).rgb;
    float shadow = texture(_ShadowMask, vUv).r * (1.0 - max(light.r, max(light.g, light.b)));
    oColor = vec4(kNight * shadow + light * kLightShare, shadow) * _Intensity;
}
#endif
