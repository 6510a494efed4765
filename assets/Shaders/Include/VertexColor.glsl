// The fragment stage of a shader that does all its work for each vertex.
#ifdef VERTEX
out vec4 vColor;
#else
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
#endif
