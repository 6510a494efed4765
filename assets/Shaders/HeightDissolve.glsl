// A figure that appears from its feet up.
#pass cull=off
#include Include/Cut

#property float Vector1_LineYPose 3.5  // the height that is shown: 0 is nothing, 3.5 a whole figure

#ifdef VERTEX
float Inside(vec3 world) { return (Vector1_LineYPose * 1.03 - 0.1 - (world.y - uModel[3].y)) / 0.35; }
#endif
