// Deep space and the planet. It is painted once for each window size, so it can afford its noise.
#pass depth=off cull=off
#include Include/FullScreen
#include Include/Noise
#include Include/Planet

#ifdef FRAGMENT
const vec3 kSun = vec3(-0.52, 0.80, -0.30);
const vec3 kAir = vec3(0.36, 0.72, 1.0);

float Clouds(vec3 point) {
    return Noise(point) * 0.52 + Noise(point * 2.1) * 0.27 + Noise(point * 4.3) * 0.14 + Noise(point * 9.1) * 0.07;
}

vec3 Space(vec2 at) {
    vec3 color = mix(vec3(0.17, 0.12, 0.40), vec3(0.07, 0.10, 0.29), smoothstep(0.0, 0.55, vUv.y));
    color = mix(color, vec3(0.045, 0.06, 0.2), smoothstep(0.5, 1.05, vUv.y));

    // A nebula runs across the screen from the lower left.
    float veil = Clouds(vec3(at * 3.4, 1.7));
    float across = dot(at, vec2(-0.62, 0.78)) - 0.1 + (veil - 0.5) * 0.42;
    float band = exp(-across * across * 22.0) * smoothstep(0.25, 0.85, Clouds(vec3(at * 5.0 + veil, 8.3)));
    vec3 gas = mix(vec3(0.36, 0.12, 0.44), vec3(0.06, 0.26, 0.50), smoothstep(-0.3, 0.3, at.x + veil - 0.5));
    return color + gas * band * 0.75;
}

vec3 Planet(vec2 disc) {
    vec3 normal = vec3(disc, sqrt(max(1.0 - dot(disc, disc), 0.0)));
    float height = Clouds(normal * 4.2 + 11.0);
    vec3 ground = mix(vec3(0.08, 0.27, 0.70), vec3(0.16, 0.56, 0.86), smoothstep(0.38, 0.53, height));
    ground = mix(ground, vec3(0.30, 0.74, 0.62), smoothstep(0.535, 0.55, height));
    float cloud = smoothstep(0.54, 0.68, Clouds(normal * vec3(5.0, 11.0, 7.0) + height * 2.0));
    ground = mix(ground, vec3(0.93, 0.96, 1.0), cloud * 0.8);

    float day = smoothstep(-0.05, 0.85, dot(normal, kSun));
    vec3 color = mix(vec3(0.05, 0.06, 0.22) + ground * 0.1, ground, day);
    return mix(color, kAir * 1.15, pow(1.0 - normal.z, 3.5) * (0.25 + 0.75 * day));
}

void main() {
    vec2 disc = FromPlanet(vUv) / kPlanetRadius;
    float above = (length(disc) - 1.0) * kPlanetRadius;
    float sunward = smoothstep(-0.2, 1.0, dot(normalize(disc), normalize(kSun.xy)));

    vec3 color = Space((vUv - 0.5) * vec2(uTargetSize.x / uTargetSize.y, 1.0));
    float air = exp(-max(above, 0.0) * 110.0) * 0.7 + exp(-max(above, 0.0) * 16.0) * 0.24;
    color += kAir * air * sunward;
    color = mix(color, Planet(disc), clamp(0.5 - above * uTargetSize.y, 0.0, 1.0));

    // A little grain hides the steps of the dark gradients.
    oColor = vec4(color + (Hash(vec3(gl_FragCoord.xy, 3.0)) - 0.5) / 255.0, 1.0);
}
#endif
