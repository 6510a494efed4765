// The planet's place in the backdrop, in screen heights from the screen's centre.
const float kPlanetRadius = 0.62;

vec2 FromPlanet(vec2 uv) {
    float aspect = uTargetSize.x / uTargetSize.y;
    return (uv - 0.5) * vec2(aspect, 1.0) - vec2(aspect * 0.5 - 0.02, -0.895);
}
