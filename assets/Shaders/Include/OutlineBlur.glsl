// What both kinds of outline share. In local space an outline thins out as its object shrinks on the screen.
#include Include/FullScreen
#include Include/Gauss

#ifdef FRAGMENT
uniform float _SizeOnScreen;
uniform float _RenderingSpaceThreshold;
uniform float _GaussSamples[32];
uniform float _Width;
uniform float _Intensity;
uniform vec4 _Color;

// Even passes blur across, odd ones upwards.
vec2 Stride(bool local) {
    float scale = local ? max(_SizeOnScreen, _RenderingSpaceThreshold) : 1.0;
    return (PASS % 2 == 0 ? vec2(scale, 0.0) : vec2(0.0, scale)) / uTargetSize;
}
#endif
