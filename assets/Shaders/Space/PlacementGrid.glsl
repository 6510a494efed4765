// The blueprint behind the station while a module is being placed: a line between cells, and finer ones within them.
#pass blend=alpha depth=off cull=off
#include Include/FullScreen

#property float _CellSize 15
#property vec2 _GroundOrigin 0 0    // the station's plane at the bottom left of the screen
#property vec4 _GroundAxes 1 0 0 1  // and the way from there to the right edge and to the top

#ifdef FRAGMENT
float Lines(vec2 cells) {
    vec2 pixels = abs(fract(cells) - 0.5) / fwidth(cells);
    return max(1.0 - min(pixels.x, pixels.y), 0.0);
}

void main() {
    vec2 cells = (_GroundOrigin + _GroundAxes.xy * vUv.x + _GroundAxes.zw * vUv.y) / _CellSize;
    float line = max(Lines(cells) * 0.6, Lines(cells * 3.0) * 0.16);
    oColor = vec4(mix(vec3(0.04, 0.13, 0.34), vec3(0.4, 0.8, 1.0), line), 0.66);
}
#endif
