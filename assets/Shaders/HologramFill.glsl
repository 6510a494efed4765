// A hologram that fills from the bottom up.
#pass blend=alpha depth=test
#include Include/Hologram

#property float _Fill 1
#property float _FillOffsetY 0  // the bottom, measured from the model's origin
#property float _FillHeight 10

#ifdef VERTEX
float Presence(vec3 world) { return (uModel[3].y + _FillOffsetY + _Fill * _FillHeight - world.y) * 2.0; }
#endif
