/*
 * Builds GL programs from shader text and feeds their uniforms. Both stages compile from the same
 * source, told apart by the macros placed before it. After a successful link, the active uniforms
 * are split into those the device sets itself and a list to be filled from properties, with
 * samplers tied to texture units. A program that fails to link logs the compiler's and linker's
 * messages and keeps an empty list.
 */
#include "engine/drawing/gl/program.h"

#include <algorithm>
#include <array>

#include "platform/log.h"

namespace orbika::gl {
namespace {

// Fragment shaders have no default float precision, and sampler2DArray has none in either stage.
// Declaring both here also makes the shared uniforms agree in precision, without which linking
// fails.
constexpr const char* kSharedPrelude = R"(
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DArray;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec2 uTargetSize;
)";

// The position is invariant so that a second draw of a mesh lands on the depth that the first one wrote.
constexpr const char* kVertexPrelude = R"(
#define VERTEX
invariant gl_Position;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aEmissive;
layout(location = 5) in float aJoint;
layout(location = 6) in float aPaint;
layout(location = 7) in vec4 aExtra;
#ifdef SKINNED
uniform mat4 uJoints[SKINNED];
#endif
#line 1
)";

// The line directive restarts the count after the preludes, so messages give line numbers within
// the shader's own text.
constexpr const char* kFragmentPrelude = R"(
#define FRAGMENT
#line 1
)";

using Report = std::array<char, 2048>;

// Compiles one stage into the program and gives the compiler's complaints when it fails.
std::string AttachStage(GLuint program, GLenum kind, const std::string& head, const Shader& shader) {
    // The head must come first, as nothing but white space and comments may precede the version
    // directive.
    const char* texts[] = {head.c_str(), kSharedPrelude, kind == GL_VERTEX_SHADER ? kVertexPrelude : kFragmentPrelude,
                           shader.Source().c_str()};
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, std::size(texts), texts, nullptr);
    glCompileShader(stage);

    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    // Starts zeroed, so a stage that compiles returns an empty string.
    Report report{};
    if (!compiled) glGetShaderInfoLog(stage, report.size(), nullptr, report.data());
    glAttachShader(program, stage);
    // An attached stage is only marked for deletion here and lives until the program lets go of
    // it.
    glDeleteShader(stage);
    return report.data();
}

}  // namespace

Program::Program(const Shader& shader, int pass, bool skinned) : _id(glCreateProgram()) {
    std::string head = fmt::format("#version 300 es\n#define PASS {}\n", pass);
    if (skinned) head += fmt::format("#define SKINNED {}\n", kMaxJoints);
    std::string complaints = AttachStage(_id, GL_VERTEX_SHADER, head, shader);
    complaints += AttachStage(_id, GL_FRAGMENT_SHADER, head, shader);
    glLinkProgram(_id);

    // A program with a stage that did not compile cannot link, so this single check covers all
    // three steps.
    GLint linked = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &linked);
    _isValid = linked;
    if (_isValid) {
        FindUniforms();
    } else {
        Report report{};
        glGetProgramInfoLog(_id, report.size(), nullptr, report.data());
        Log::Fault("Shaders/{}.glsl, pass {}: {}{}", shader.Name(), pass, complaints, report.data());
    }
}

Program::~Program() { glDeleteProgram(_id); }

// Writes to the program in use, so call `Use` on the uniform's owner first.
void Program::Send(Uniform& uniform, const PropertyValue* value) {
    if (const auto* array = std::get_if<std::vector<float>>(value)) {
        // An array of 4 for a uniform of 16 sets the first 4 elements; a longer one is cut to 16.
        const auto count = static_cast<GLsizei>(std::min<size_t>(uniform.Count, array->size()));
        glUniform1fv(uniform.Location, count, array->data());

        return;
    }

    // A null value makes `get_if` return null too, which is how a missing property becomes zero.
    const auto* found = std::get_if<Vec4>(value);
    const Vec4 vector = found ? *found : Vec4{};
    // Linking sets uniforms to zero and `Sent` starts out the same, so an initial zero costs no
    // call.
    if (vector == uniform.Sent) return;
    uniform.Sent = vector;
    switch (uniform.Type) {
        case GL_FLOAT: glUniform1fv(uniform.Location, 1, &vector.x); break;
        case GL_FLOAT_VEC2: glUniform2fv(uniform.Location, 1, &vector.x); break;
        case GL_FLOAT_VEC3: glUniform3fv(uniform.Location, 1, &vector.x); break;
        case GL_FLOAT_VEC4: glUniform4fv(uniform.Location, 1, &vector.x); break;
        default: break;
    }
}

void Program::FindUniforms() {
    const std::map<std::string_view, GLint*> engineUniforms = {
        {"uModel", &_engine.Model},   {"uView", &_engine.View}, {"uViewProjection", &_engine.ViewProjection},
        {"uJoints", &_engine.Joints}, {"uTime", &_engine.Time}, {"uTargetSize", &_engine.TargetSize}};

    // Sampler units are set below with glUniform1i, which acts on the program in use.
    Use();
    GLint total = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &total);
    int nextUnit = 0;
    for (GLint index = 0; index < total; ++index) {
        std::array<char, 128> fullName{};
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, index, fullName.size(), nullptr, &count, &type, fullName.data());
        const GLint location = glGetUniformLocation(_id, fullName.data());
        std::string_view name = fullName.data();
        // Arrays are reported with their first index: `uJoints[0]` is looked up as `uJoints`.
        name = name.substr(0, name.find('['));

        if (const auto known = engineUniforms.find(name); known != engineUniforms.end()) {
            *known->second = location;
            continue;
        }
        // Units count samplers alone: a sampler, a float and another sampler get 0, -1 and 1. The
        // unit is set once and stays with the program.
        const int unit = type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY ? nextUnit++ : -1;
        if (unit >= 0) glUniform1i(location, unit);
        _uniforms.push_back({name, location, type, count, unit, Vec4{}});
    }
}

}  // namespace orbika::gl
