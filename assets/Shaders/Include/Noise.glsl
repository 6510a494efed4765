// Smooth value noise from 0 to 1.
float Hash(vec3 cell) {
    cell = fract(cell * 0.1031);
    cell += dot(cell, cell.zyx + 31.32);
    return fract((cell.x + cell.y) * cell.z);
}

float NoiseLayer(vec3 cell, vec2 blend) {
    return mix(mix(Hash(cell), Hash(cell + vec3(1, 0, 0)), blend.x),
               mix(Hash(cell + vec3(0, 1, 0)), Hash(cell + vec3(1, 1, 0)), blend.x), blend.y);
}

float Noise(vec3 point) {
    vec3 cell = floor(point);
    vec3 blend = smoothstep(0.0, 1.0, point - cell);
    return mix(NoiseLayer(cell, blend.xy), NoiseLayer(cell + vec3(0, 0, 1), blend.xy), blend.z);
}
