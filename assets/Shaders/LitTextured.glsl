// The standard surface under a texture, which may scroll.
#include Include/Lighting
#include Include/Textured

#ifdef VERTEX
vec4 Tint() { return Shade(WorldNormal()); }
#endif
