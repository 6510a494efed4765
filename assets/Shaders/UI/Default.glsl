// Graphics as they are.
vec4 Shade(vec4 color) { return color; }

#include Include/Ui
