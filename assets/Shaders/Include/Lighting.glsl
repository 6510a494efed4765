// The game's lighting: a warm key, a cool sky-and-ground fill, a rim and a sheen. It is worked out for each vertex,
// which suits bevelled models and leaves next to nothing to do for each pixel.
#include Include/Mesh

#property vec4 _Color 1 1 1 1
#property vec4 Color_589FF9B2 1 1 1 1  // shades a module that is shut off, and the crew inside it
#property vec4 _MainColor 1 1 1 1      // the colour of its lights
#property vec4 _Glow 0 0 0 0           // added to everything, weighed by its alpha
#property vec4 _Paint1 1 1 1 1
#property vec4 _Paint2 1 1 1 1
#property vec4 _Paint3 1 1 1 1
#property vec4 _Paint4 1 1 1 1

#ifdef VERTEX
uniform vec3 _KeyDirection;
uniform vec3 _KeyColor;
uniform vec3 _SkyColor;
uniform vec3 _GroundColor;
uniform vec3 _RimColor;

vec4 Albedo() {
    vec4 paint = aPaint < 0.5   ? vec4(1.0)
                 : aPaint < 1.5 ? _Paint1
                 : aPaint < 2.5 ? _Paint2
                 : aPaint < 3.5 ? _Paint3
                                : _Paint4;
    return aColor * paint * _Color;
}

vec4 Shade(vec3 normal) {
    vec4 albedo = Albedo();
    vec3 fill = mix(_GroundColor, _SkyColor, normal.y * 0.5 + 0.5);
    float key = max(dot(normal, _KeyDirection), 0.0);
    float rim = Grazing(normal);
    rim *= rim * rim;
    float sheen = max(dot(normal, normalize(_KeyDirection + TowardsCamera())), 0.0);
    sheen *= sheen;
    sheen *= sheen;
    sheen *= sheen;
    sheen *= sheen;

    vec3 lit = albedo.rgb * (fill + _KeyColor * key) + _RimColor * rim + _KeyColor * (sheen * sheen * 0.22);
    vec3 shining = (albedo.rgb * 1.08 + 0.07) * _MainColor.rgb;
    vec3 color = mix(lit * Color_589FF9B2.rgb, shining, min(aEmissive, 1.0));
    return vec4(color + _Glow.rgb * _Glow.a, albedo.a);
}
#endif
