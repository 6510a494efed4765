// Particles that add light: sparks, flames, beams.
#pass blend=additive depth=test cull=off
#include Include/Particle
