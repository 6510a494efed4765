// One direction of a Gaussian blur. Neighbouring weights share a sample, taken between their two pixels.
#ifdef FRAGMENT
vec4 Blur(sampler2D source, vec2 uv, vec2 stride, float width, float weights[32]) {
    vec4 sum = textureLod(source, uv, 0.0) * weights[0];
    for (int i = 1; i < min(int(width), 31); i += 2) {
        float weight = weights[i] + weights[i + 1];
        vec2 offset = stride * (float(i) + weights[i + 1] / weight);
        sum += (textureLod(source, uv + offset, 0.0) + textureLod(source, uv - offset, 0.0)) * weight;
    }
    return sum;
}
#endif
