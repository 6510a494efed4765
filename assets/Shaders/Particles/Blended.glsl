// Particles that cover what is behind them: smoke, dust, foam.
#pass blend=alpha depth=test cull=off
#include Include/Particle
