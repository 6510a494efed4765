// Where a mesh's vertex lies in the world, whether the mesh is rigid or jointed.
#ifdef VERTEX
vec3 ModelPosition() {
#ifdef SKINNED
    return (uJoints[int(aJoint)] * vec4(aPosition, 1.0)).xyz;
#else
    return aPosition;
#endif
}

vec3 WorldPosition() { return (uModel * vec4(ModelPosition(), 1.0)).xyz; }

vec3 WorldNormal() {
#ifdef SKINNED
    vec3 normal = mat3(uModel) * (mat3(uJoints[int(aJoint)]) * aNormal);
#else
    vec3 normal = mat3(uModel) * aNormal;
#endif
    return normal * inversesqrt(max(dot(normal, normal), 1e-12));
}

vec4 ClipPosition(vec3 world) { return uViewProjection * vec4(world, 1.0); }

vec3 TowardsCamera() { return -vec3(uView[0].z, uView[1].z, uView[2].z); }

// 0 where the surface faces the camera, 1 along its outline.
float Grazing(vec3 normal) { return 1.0 - min(abs(dot(normal, TowardsCamera())), 1.0); }
#endif
