/*
 * Draws with OpenGL ES and makes the device's copy of a mesh, texture or shader when it is first
 * needed. CopyOf finds or builds that copy through a Link shared by the resource and _links.
 * Meshes and uploaded triangles both end in Draw, which picks the program, sends uniforms and
 * textures, applies the state and only then draws. SetTarget and SetCamera decide what later draws
 * use. Code that may bind another framebuffer calls BindTarget afterwards, since other methods
 * count on the current target being bound.
 */
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/drawing/gl/objects.h"
#include "engine/drawing/gl/program.h"
#include "engine/drawing/gl/state.h"
#include "engine/drawing/gpu.h"

namespace orbika::gl {
namespace {

// Ties a resource in main memory to its copy on one device. Whichever goes first, nothing dangles.
struct Link : DeviceObject {
    // Null once that device is gone, which makes CopyOf build a new copy.
    const Gpu* Device = nullptr;
    std::unique_ptr<Resource> Copy;
};

// The long side runs through (1, 1), so the triangle just covers the screen from -1 to 1, without
// a seam across the middle.
Mesh FullScreenTriangle() {
    return {{{.Position = {-1, -1, 0}}, {.Position = {3, -1, 0}}, {.Position = {-1, 3, 0}}}, {0, 1, 2}};
}

// The graphics device on OpenGL ES 3.0.
class Device final : public Gpu {
public:
    Device() { glDisable(GL_DITHER); }

    ~Device() override {
        // Resources may outlive the device and keep their links, so the links are emptied and not
        // just let go.
        for (const auto& link : _links) {
            link->Device = nullptr;
            link->Copy.reset();
        }
    }

    void BeginFrame(Vec2i windowSize, float time) override {
        // A count of 1 means that only _links still holds the link: its resource is gone, and the
        // copy can go too.
        std::erase_if(_links, [](const auto& link) { return link.use_count() == 1; });
        _windowSize = windowSize;
        _time = time;
        _stats = {};
        _state.Forget();
        SetTarget(nullptr, nullptr);
    }

    const DrawStats& Stats() const override { return _stats; }

    void SetTarget(const RenderTexture* color, const RenderTexture* depth) override {
        _state.Open();
        _targetTexture = color;
        _depthTexture = color ? depth : nullptr;
        _target = color ? &CopyOf<Surface>(*color) : nullptr;
        _targetSize = color ? color->Size() : _windowSize;
        _framebuffer = _target ? _target->Framebuffer(depth ? &CopyOf<Surface>(*depth) : nullptr) : 0;
        // CopyOf may have bound the former framebuffer on the way, so the new one is bound last.
        BindTarget();
        glViewport(0, 0, _targetSize.x, _targetSize.y);
    }

    Vec2i TargetSize() const override { return _targetSize; }

    void Clear(std::optional<Color> color, bool depthAndStencil) override {
        _state.Open();
        if (color) glClearColor(color->R, color->G, color->B, color->A);
        glClear((color ? GL_COLOR_BUFFER_BIT : 0) |
                (depthAndStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        if (_target) _target->MarkDrawn();
    }

    void Copy(const RenderTexture& source) override {
        // A framebuffer copy is the cheaper way, but it cannot write into a multisampled target.
        GLint sampleBuffers = 0;
        // Asks about the framebuffer that is bound now, which has to be the current target.
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        if (sampleBuffers > 0) return CopyByDrawing(source);

        _state.Open();
        const GLuint from = CopyOf<Surface>(source).Resolved();
        // Resolving may change the binding. The target is bound for both drawing and reading, then
        // reading alone moves to the source.
        BindTarget();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        // Equal sizes copy pixel for pixel; others are stretched over the whole target.
        glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, _targetSize.x, _targetSize.y,
                          GL_COLOR_BUFFER_BIT, source.Size() == _targetSize ? GL_NEAREST : GL_LINEAR);
        BindTarget();
    }

    Texture ReadPixels() override {
        _state.Open();
        if (_target) glBindFramebuffer(GL_READ_FRAMEBUFFER, _target->Resolved());
        std::vector<uint8_t> pixels(static_cast<size_t>(_targetSize.x) * _targetSize.y * 4);
        glReadPixels(0, 0, _targetSize.x, _targetSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        BindTarget();

        // Whatever blending left in the window's alpha, the window is opaque.
        if (!_target) {
            for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
        }
        return Texture(_targetSize, PixelFormat::Rgba8, std::move(pixels));
    }

    void SetCamera(const Mat4& view, const Mat4& projection) override {
        _view = view;
        _viewProjection = projection * view;
    }

    // Maps the pixels of the current target to the range from -1 to 1, with (0, 0) at the lower
    // left: at a width of 800, x = 400 becomes 400 * 0.0025 - 1 = 0. The target must be set first,
    // because a later change of its size does not reach this matrix.
    void SetPixelCamera() override {
        Mat4 projection(1);
        projection[0][0] = 2.0f / static_cast<float>(_targetSize.x);
        projection[1][1] = 2.0f / static_cast<float>(_targetSize.y);
        projection[2][2] = 0;
        projection[3] = {-1, -1, 0, 1};
        SetCamera(Mat4(1), projection);
    }

    PropertyBlock& Globals() override { return _globals; }

    void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const DrawOptions& options) override {
        if (subMesh < 0 || subMesh >= std::ssize(mesh.SubMeshes())) return;
        const SubMesh whole = mesh.SubMeshes()[subMesh];
        SubMesh run = options.Within.value_or(whole);
        // In a submesh of indices 30 to 89, a run of 12 from 36 is kept, while one from 84 would
        // end at 95, so the whole submesh is drawn instead.
        const bool inside = run.FirstIndex >= whole.FirstIndex &&
                            run.FirstIndex + run.IndexCount <= whole.FirstIndex + whole.IndexCount;
        if (!inside) run = whole;
        Draw(CopyOf<Geometry>(mesh), run, material, options);
    }

    // All uploads share one geometry, so each must be drawn before the next one.
    void Upload(std::span<const FlatVertex> vertices, std::span<const uint32_t> indices) override {
        _uploaded.Fill(vertices, indices);
    }

    void DrawUploaded(SubMesh run, const Material& material, const DrawOptions& options) override {
        Draw(_uploaded, run, material, options);
    }

    void DrawFullScreen(const Material& material, const DrawOptions& options) override {
        DrawMesh(_fullScreenTriangle, 0, material, options);
    }

    void Prepare(const Shader& shader) override {
        ProgramSet& programs = CopyOf<ProgramSet>(shader);
        for (int pass = 0; pass < std::ssize(shader.Passes()); ++pass) {
            // Gets the variant with joints too, so that neither has to wait for its first draw.
            programs.Get(pass, true);
            Program& program = programs.Get(pass, false);
            if (_target && program.IsValid()) DrawNothing(program, shader.Passes()[pass]);
        }
    }

    void Prepare(const Mesh& mesh) override { CopyOf<Geometry>(mesh); }

    bool Prepare(const RenderTexture& texture) override {
        const std::shared_ptr<DeviceObject>& slot = texture.DeviceSlot();
        // This device already has a copy, so its picture is left alone.
        if (slot && static_cast<Link&>(*slot).Device == this) return false;
        // SetTarget overwrites both, so they are kept to restore the caller's target.
        const RenderTexture* color = _targetTexture;
        const RenderTexture* depth = _depthTexture;
        SetTarget(&texture, nullptr);
        Clear(Color::Clear(), texture.Descriptor().DepthBits > 0);
        SetTarget(color, depth);
        return true;
    }

private:
    // The cast at the end relies on a resource being asked for with the same CopyType every time:
    // Image for a plain texture, Surface for a render texture. The reference survives the growth
    // of _links, because the copy lives on the heap.
    template <class CopyType, class SourceType>
    CopyType& CopyOf(const SourceType& source) {
        std::shared_ptr<DeviceObject>& slot = source.DeviceSlot();
        if (!slot || static_cast<Link&>(*slot).Device != this) {
            auto link = std::make_shared<Link>();
            link->Device = this;
            link->Copy = std::make_unique<CopyType>(source);
            slot = _links.emplace_back(std::move(link));
            // Building a copy may bind another framebuffer.
            BindTarget();
        }
        return static_cast<CopyType&>(*static_cast<Link&>(*slot).Copy);
    }

    void BindTarget() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }

    // A draw that covers no pixel, in the pass's own state and with plain textures, so that the driver builds now
    // what it builds for the first draw of the pass into a target like the current one.
    void DrawNothing(Program& program, const RenderState& state) {
        program.Use();
        SendEngineUniforms(program.Engine(), {});
        for (Program::Uniform& uniform : program.Uniforms()) {
            if (uniform.Unit >= 0)
                BindTexture(uniform.Unit, uniform.Type == GL_SAMPLER_2D_ARRAY ? *_whiteLayers : _white);
        }
        _state.Apply(state, false);
        _point.Draw({0, 3});
    }

    void CopyByDrawing(const RenderTexture& source) {
        if (!_copyMaterial) _copyMaterial = Material::Make("Copy");
        // The texture is only lent for this draw.
        _copyMaterial->SetMainTexture(TexturePtr(TexturePtr(), &source));
        DrawFullScreen(*_copyMaterial, {});
        // The lent pointer does not keep the source alive, so the material must not hold it any
        // longer.
        _copyMaterial->SetMainTexture(nullptr);
    }

    void Draw(const Geometry& geometry, SubMesh run, const Material& material, const DrawOptions& options) {
        const Shader& shader = material.GetShader();
        if (run.IndexCount == 0 || options.Pass < 0 || options.Pass >= std::ssize(shader.Passes())) return;
        Program& program = CopyOf<ProgramSet>(shader).Get(options.Pass, !options.Joints.empty());
        if (!program.IsValid()) return;

        // glUniform calls reach the program in use, so this comes first.
        program.Use();
        SendEngineUniforms(program.Engine(), options);
        SendProperties(program, material, options.Block);
        // Mirroring reverses the winding of triangles: a scale of (-1, 1, 1) has the determinant
        // -1.
        const bool mirrored = glm::determinant(glm::mat3(options.Model)) < 0;
        // Comes after the textures, because BindTexture may open the state to resolve a surface.
        _state.Apply(options.State ? *options.State : shader.Passes()[options.Pass], mirrored);
        geometry.Draw(run);

        if (_target) _target->MarkDrawn();
        ++_stats.DrawCalls;
        _stats.Triangles += static_cast<int>(run.IndexCount / 3);
    }

    void SendEngineUniforms(const Program::EngineUniforms& at, const DrawOptions& options) const {
        glUniformMatrix4fv(at.Model, 1, GL_FALSE, glm::value_ptr(options.Model));
        glUniformMatrix4fv(at.View, 1, GL_FALSE, glm::value_ptr(_view));
        glUniformMatrix4fv(at.ViewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
        glUniform1f(at.Time, _time);
        glUniform2f(at.TargetSize, static_cast<float>(_targetSize.x), static_cast<float>(_targetSize.y));
        if (!options.Joints.empty()) {
            // Joints past kMaxJoints are not sent.
            const auto count = static_cast<GLsizei>(std::min<size_t>(options.Joints.size(), kMaxJoints));

            glUniformMatrix4fv(at.Joints, count, GL_FALSE, glm::value_ptr(options.Joints.front()));
        }
    }

    void SendProperties(Program& program, const Material& material, const PropertyBlock* block) {
        for (Program::Uniform& uniform : program.Uniforms()) {
            // The draw's own block wins over the material, and the material over the globals. A
            // name found nowhere leaves null, which get_if accepts.
            const PropertyValue* value = block ? block->Find(uniform.Id) : nullptr;
            if (!value) value = material.Find(uniform.Id);
            if (!value) value = _globals.Find(uniform.Id);

            if (uniform.Unit >= 0) {
                // A sampler of layers reads only layered textures, and a plain one only plain ones.
                const bool layers = uniform.Type == GL_SAMPLER_2D_ARRAY;
                const auto* texture = std::get_if<TexturePtr>(value);
                const bool suits = texture && *texture && (*texture)->IsLayered() == layers;
                BindTexture(uniform.Unit, suits ? **texture : layers ? *_whiteLayers : _white);
            } else {
                // Sent even when null, because a program keeps its uniforms from one draw to the
                // next.
                Program::Send(uniform, value);
            }
        }
    }

    void BindTexture(int unit, const Texture& texture) {
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!texture.IsRenderTexture()) return CopyOf<Image>(texture).Bind(texture);

        _state.Open();
        Surface& surface = CopyOf<Surface>(static_cast<const RenderTexture&>(texture));
        if (surface.NeedsResolve()) {
            surface.Resolved();
            // Resolving may leave another framebuffer bound, and the draw under way still needs
            // its target.
            BindTarget();
        }
        surface.Bind(texture);
    }

    std::vector<std::shared_ptr<Link>> _links;
    StateCache _state;
    DrawStats _stats;

    Vec2i _windowSize;
    Surface* _target = nullptr;
    // Borrowed, so both textures must live as long as they are the target. Prepare uses them to
    // set the target back.
    const RenderTexture* _targetTexture = nullptr;
    const RenderTexture* _depthTexture = nullptr;
    Vec2i _targetSize;
    GLuint _framebuffer = 0;

    float _time = 0;
    Mat4 _view{1};
    Mat4 _viewProjection{1};
    PropertyBlock _globals;

    Geometry _uploaded;
    const Mesh _fullScreenTriangle = FullScreenTriangle();
    // A triangle with all its corners at one point.
    const Geometry _point{Mesh(std::vector<Vertex>(3), {0, 1, 2})};
    const Texture _white{{1, 1}, PixelFormat::Rgba8, {255, 255, 255, 255}};
    const std::shared_ptr<const Texture> _whiteLayers = [] {
        const std::shared_ptr<Texture> layers = Texture::Layered({1, 1}, 1);
        const uint8_t white[] = {255, 255, 255, 255};
        layers->SetPixels({{0, 0}, {1, 1}}, white);
        return layers;
    }();
    MaterialPtr _copyMaterial;
};

}  // namespace
}  // namespace orbika::gl

// The constructor calls OpenGL at once, so a context must be current by then.
std::unique_ptr<orbika::Gpu> orbika::Gpu::Create() { return std::make_unique<gl::Device>(); }
