/*
 * Keeps the device's copies of meshes and textures, and the framebuffers through which a render
 * texture is drawn. A geometry records its attribute layout in a vertex array once, and later
 * draws bind just that. An image allocates fixed storage when it is made and afterwards sends the
 * regions its texture reports as changed each time it is bound. A surface wraps framebuffers
 * around the image's texture: drawing marks multisampled contents stale, and reading the colour or
 * lending the depth first copies them into single-sampled storage. GL calls run even in
 * constructors and destructors, so the context must be current throughout.
 */
#include "engine/drawing/gl/objects.h"

#include <algorithm>
#include <cstddef>

namespace orbika::gl {
namespace {

struct FormatNames {
    GLenum Stored;
    GLenum Channels;
};

FormatNames NamesOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::Rgba8: return {GL_RGBA8, GL_RGBA};
        case PixelFormat::Rgb565: return {GL_RGB565, GL_RGB};
        case PixelFormat::Rg8: return {GL_RG8, GL_RG};
        case PixelFormat::R8:
        case PixelFormat::Alpha8: break;
    }
    // Alpha8 shares the one-channel storage of R8; `Image` adds a swizzle that turns the channel
    // into alpha.
    return {GL_R8, GL_RED};
}

// Copies a span of vertices or indices into the bound buffer.
template <class T>
void BufferData(GLenum target, std::span<const T> items, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
}

// The pointer call stores the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so both
// must be bound beforehand. GL_FALSE leaves integers unscaled: a joint byte of 7 reaches the
// shader as 7.0, not as 7/255.
template <class VertexType>
void Describe(Attribute attribute, int count, size_t offset, GLenum type = GL_FLOAT) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, GL_FALSE, sizeof(VertexType), reinterpret_cast<void*>(offset));
}

// Writes to whichever texture is bound to the matching target, so the caller binds first. For a
// layered texture, the region's rows count through all layers stacked on one another.
void SendPixels(const Texture& texture, PixelRect region) {
    const auto start = [&](int row) {
        // With a width of 100 and a region starting at x = 10, row 3 begins at pixel 310.
        const size_t first = static_cast<size_t>(row) * texture.Width() + region.Min.x;
        return texture.Pixels().data() + first * BytesPerPixel(texture.Format());
    };
    const GLenum channels = NamesOf(texture.Format()).Channels;
    // Rows are packed without padding, while GL assumes 4-byte alignment by default. The row
    // length lets a narrow region step over the rest of each full-width row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
    if (!texture.IsLayered()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.Min.x, region.Min.y, region.Size.x, region.Size.y, channels,
                        GL_UNSIGNED_BYTE, start(region.Min.y));
        // Only level 0 was sent, so the smaller levels have to be rebuilt from it.
        if (texture.Filter == TextureFilter::Mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // The stacked rows, one layer at a time.
    const int end = region.Min.y + region.Size.y;
    // With layers 64 rows high, a region of rows 50 to 149 goes out in three parts: 14 rows to
    // layer 0, 64 to layer 1 and 22 to layer 2.
    for (int row = region.Min.y; row < end;) {
        const int layer = row / texture.Height();
        const int layerEnd = std::min(end, (layer + 1) * texture.Height());
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, region.Min.x, row - layer * texture.Height(), layer, region.Size.x,
                        layerEnd - row, 1, channels, GL_UNSIGNED_BYTE, start(row));
        row = layerEnd;
    }
}

// Leaves the new framebuffer bound, which the attaching helpers below rely on.
GLuint MakeFramebuffer() {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return framebuffer;
}

// Gives the bound framebuffer a new buffer.
GLuint AttachBuffer(GLenum attachment, GLenum format, Vec2i size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Zero samples give ordinary single-sampled storage, so one path serves both kinds.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

// Multisampled and plain depth share this one format because a depth blit requires equal formats
// on both sides.
GLuint AttachDepth(Vec2i size, int samples) {
    return AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, size, samples);
}

void AttachTexture(GLuint texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

}  // namespace

Geometry::Geometry() {
    Make();
    Describe<FlatVertex>(kPosition, 3, offsetof(FlatVertex, Position));
    Describe<FlatVertex>(kUv, 2, offsetof(FlatVertex, Uv));
    Describe<FlatVertex>(kColor, 4, offsetof(FlatVertex, Tint));
    Describe<FlatVertex>(kExtra, 4, offsetof(FlatVertex, Extra));
}

Geometry::Geometry(const Mesh& mesh) {
    Make();
    BufferData(GL_ARRAY_BUFFER, mesh.Vertices(), GL_STATIC_DRAW);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices(), GL_STATIC_DRAW);
    Describe<Vertex>(kPosition, 3, offsetof(Vertex, Position));
    Describe<Vertex>(kNormal, 3, offsetof(Vertex, Normal));
    Describe<Vertex>(kColor, 4, offsetof(Vertex, Tint));
    Describe<Vertex>(kUv, 2, offsetof(Vertex, Uv));
    Describe<Vertex>(kEmissive, 1, offsetof(Vertex, Emissive));
    Describe<Vertex>(kJoint, 1, offsetof(Vertex, Joint), GL_UNSIGNED_BYTE);
    Describe<Vertex>(kPaint, 1, offsetof(Vertex, Paint), GL_UNSIGNED_BYTE);
}

Geometry::~Geometry() {
    glDeleteVertexArrays(1, &_layout);
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
}

// Replaces the whole contents of both buffers. The buffer names stay the same, so the layout
// recorded at construction remains valid.
void Geometry::Fill(std::span<const FlatVertex> vertices, std::span<const uint32_t> indices) {
    Bind();
    BufferData(GL_ARRAY_BUFFER, vertices, GL_STREAM_DRAW);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, indices, GL_STREAM_DRAW);
}

// The vertex array remembers its index buffer, so nothing else needs binding. The offset is in
// bytes: a run starting at index 6 starts at byte 24.
void Geometry::Draw(SubMesh run) const {
    glBindVertexArray(_layout);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.IndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.FirstIndex * sizeof(uint32_t)));
}

void Geometry::Make() {
    glGenVertexArrays(1, &_layout);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    Bind();
}

// The vertex array comes first because the index buffer binding is part of its state; in another
// order the indices would attach to whichever array was bound before.
void Geometry::Bind() const {
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
}

Image::Image(const Texture& texture) {
    const bool mipmaps = texture.Filter == TextureFilter::Mipmaps && !texture.IsRenderTexture();
    // A full chain goes down to 1x1: 256x64 gives ilogb(256) + 1 = 9 levels.
    const int levels = mipmaps ? std::ilogb(std::max(texture.Width(), texture.Height())) + 1 : 1;
    const GLint filter = texture.Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;

    glGenTextures(1, &_id);
    _target = texture.IsLayered() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    glBindTexture(_target, _id);
    const GLenum stored = NamesOf(texture.Format()).Stored;
    if (texture.IsLayered()) {
        glTexStorage3D(_target, 1, stored, texture.Width(), texture.Height(), texture.Layers());
    } else {
        glTexStorage2D(_target, levels, stored, texture.Width(), texture.Height());
    }
    // Layered textures are allocated with a single level, so they take the plain filter.
    glTexParameteri(_target, GL_TEXTURE_MIN_FILTER, mipmaps && !texture.IsLayered() ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(_target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(_target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(_target, GL_TEXTURE_WRAP_T, wrap);
    // The value sits in red, so sampling gives white with that value as alpha.
    if (texture.Format() == PixelFormat::Alpha8) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            glTexParameteri(_target, channel, GL_ONE);
        }
        glTexParameteri(_target, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }

    // The whole texture is sent next, so changes gathered until now need no sending of their own.
    // A render texture gets its pixels from drawing instead.
    texture.TakeChangedRegions();
    if (!texture.IsRenderTexture())
        SendPixels(texture, {{0, 0}, {texture.Width(), texture.Height() * texture.Layers()}});
}

Image::~Image() { glDeleteTextures(1, &_id); }

void Image::Bind(const Texture& texture) const {
    glBindTexture(_target, _id);
    for (const PixelRect& region : texture.TakeChangedRegions()) SendPixels(texture, region);
}

Surface::Surface(const RenderTexture& texture) : Image(texture), _size(texture.Size()) {
    const RenderTextureDescriptor& descriptor = texture.Descriptor();
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // A request for 8 samples on a device that offers 4 gets 4.
    const int samples = std::min(descriptor.Samples, mostSamples);

    // An image may show the texture before anything has been drawn into it.
    constexpr GLfloat kTransparent[4] = {};
    _plain = MakeFramebuffer();
    AttachTexture(Id());
    glClearBufferfv(GL_COLOR, 0, kTransparent);

    // Each attachment goes to the framebuffer made last, so the depth lands on the multisampled
    // one here and on the plain one in the other branch.
    if (samples > 1) {
        _multisampled = MakeFramebuffer();
        _multisampledColor = AttachBuffer(GL_COLOR_ATTACHMENT0, NamesOf(descriptor.Format).Stored, _size, samples);
        if (descriptor.DepthBits > 0) _multisampledDepth = AttachDepth(_size, samples);
    } else if (descriptor.DepthBits > 0) {
        _plainDepth = AttachDepth(_size, 0);
    }
}

Surface::~Surface() {
    const GLuint framebuffers[] = {_plain, _borrowing, _multisampled};
    const GLuint buffers[] = {_plainDepth, _multisampledColor, _multisampledDepth};
    // Names that were never made are 0, which GL skips when deleting.
    glDeleteFramebuffers(std::size(framebuffers), framebuffers);
    glDeleteRenderbuffers(std::size(buffers), buffers);
}

// Without a lender this returns the name and binds nothing. With one, drawing goes straight into
// the texture through a separate framebuffer, so the surface's own depth attachment stays
// untouched.
GLuint Surface::Framebuffer(Surface* lender) {
    if (!lender || lender == this) return _multisampled ? _multisampled : _plain;

    // Fetched before the bind below, since bringing the lender's depth up to date changes the
    // bindings.
    const GLuint depth = lender->PlainDepth();
    if (!_borrowing) {
        _borrowing = MakeFramebuffer();
        AttachTexture(Id());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _borrowing);
    // Attached anew on every call because the lender can differ each time; a depth of 0 detaches
    // the previous one.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return _borrowing;
}

GLuint Surface::Resolved() {
    if (_colorIsStale) Resolve(GL_COLOR_BUFFER_BIT);
    _colorIsStale = false;
    return _plain;
}

// Gives a depth buffer that a single-sampled framebuffer can use. A multisampled surface gets one
// only when its depth is first lent after drawing, and copies into it again only after further
// drawing.
GLuint Surface::PlainDepth() {
    if (!_multisampledDepth || !_depthIsStale) return _plainDepth;
    if (!_plainDepth) {
        glBindFramebuffer(GL_FRAMEBUFFER, _plain);
        _plainDepth = AttachDepth(_size, 0);
    }
    Resolve(GL_DEPTH_BUFFER_BIT);
    _depthIsStale = false;
    return _plainDepth;
}

// Both rectangles must match when the source is multisampled, and a depth blit accepts no filter
// but GL_NEAREST.
void Surface::Resolve(GLbitfield buffers) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _plain);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, buffers, GL_NEAREST);
}

}  // namespace orbika::gl
