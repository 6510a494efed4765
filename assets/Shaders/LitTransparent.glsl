// Glass and other lit things that can be seen through. They thicken towards their outline.
#pass blend=alpha depth=test
#include Include/Lighting
#include Include/VertexColor

#ifdef VERTEX
void main() {
    vec3 normal = WorldNormal();
    float grazing = Grazing(normal);
    vColor = Shade(normal);
    vColor.a = min(vColor.a * (1.0 + grazing * grazing), 1.0);
    gl_Position = ClipPosition(WorldPosition());
}
#endif
