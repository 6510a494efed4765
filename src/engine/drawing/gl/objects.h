#pragma once

#include <GLES3/gl3.h>

#include <span>

#include "engine/drawing/gpu.h"

// The device's own copies of meshes and textures.
namespace orbika::gl {

// The vertex inputs, in the order of their locations.
enum Attribute : GLuint { kPosition, kNormal, kColor, kUv, kEmissive, kJoint, kPaint, kExtra };

// Owns objects of the graphics context, which it frees when it is destroyed.
class Resource {
public:
    Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;
};

// Vertices and indices.
class Geometry : public Resource {
public:
    // Empty, for flat vertices.
    Geometry();
    explicit Geometry(const Mesh& mesh);
    ~Geometry() override;

    void Fill(std::span<const FlatVertex> vertices, std::span<const uint32_t> indices);
    void Draw(SubMesh run) const;

private:
    void Make();
    void Bind() const;

    GLuint _layout = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
};

// A texture's pixels.
class Image : public Resource {
public:
    explicit Image(const Texture& texture);
    ~Image() override;

    // Binds it to the active texture unit and sends what has changed.
    void Bind(const Texture& texture) const;
    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
    GLenum _target = GL_TEXTURE_2D;
};

// A render texture with its framebuffers. Multisampled pixels are resolved only when someone needs them.
// Its methods leave the framebuffer bindings changed and expect the scissor test to be off.
class Surface : public Image {
public:
    explicit Surface(const RenderTexture& texture);
    ~Surface() override;

    // The framebuffer to draw into, with its own depth or with that of `lender`.
    GLuint Framebuffer(Surface* lender);
    void MarkDrawn() { _colorIsStale = _depthIsStale = _multisampled != 0; }

    bool NeedsResolve() const { return _colorIsStale; }
    // The framebuffer of the texture itself, brought up to date.
    GLuint Resolved();

private:
    GLuint PlainDepth();
    void Resolve(GLbitfield buffers) const;

    Vec2i _size;
    GLuint _plain = 0;
    GLuint _plainDepth = 0;
    GLuint _borrowing = 0;
    GLuint _multisampled = 0;
    GLuint _multisampledColor = 0;
    GLuint _multisampledDepth = 0;
    bool _colorIsStale = false;
    bool _depthIsStale = false;
};

}  // namespace orbika::gl
