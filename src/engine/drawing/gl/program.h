#pragma once

#include <map>
#include <vector>

#include "engine/drawing/gl/objects.h"

namespace orbika::gl {

// One pass of a shader, compiled for rigid or for jointed meshes.
class Program : public Resource {
public:
    // A uniform that is filled from properties.
    struct Uniform {
        PropertyId Id;
        GLint Location;
        GLenum Type;
        GLint Count;
        // The texture unit of a sampler.
        int Unit;
        // What the program holds now, so that a value is sent only when it changes.
        Vec4 Sent;
    };

    // The uniforms that the device fills itself.
    struct EngineUniforms {
        GLint Model = -1;
        GLint View = -1;
        GLint ViewProjection = -1;
        GLint Joints = -1;
        GLint Time = -1;
        GLint TargetSize = -1;
    };

    // Reports a fault, and stays invalid, when the text does not compile.
    Program(const Shader& shader, int pass, bool skinned);
    ~Program() override;

    bool IsValid() const { return _isValid; }
    void Use() const { glUseProgram(_id); }
    const EngineUniforms& Engine() const { return _engine; }
    std::span<Uniform> Uniforms() { return _uniforms; }

    // Sends a number, a vector or an array; a missing value counts as zero.
    static void Send(Uniform& uniform, const PropertyValue* value);

private:
    void FindUniforms();

    GLuint _id;
    bool _isValid = false;
    EngineUniforms _engine;
    std::vector<Uniform> _uniforms;
};

// The programs of one shader, each compiled when it is first needed.
class ProgramSet : public Resource {
public:
    explicit ProgramSet(const Shader& shader) : _shader(shader) {}

    Program& Get(int pass, bool skinned) {
        return _programs.try_emplace({pass, skinned}, _shader, pass, skinned).first->second;
    }

private:
    const Shader& _shader;
    std::map<std::pair<int, bool>, Program> _programs;
};

}  // namespace orbika::gl
