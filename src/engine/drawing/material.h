#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/drawing/property_block.h"
#include "engine/drawing/shader.h"

namespace orbika {

// A shader with values for its properties, which start at the shader's defaults. Renderers share one by pointer.
class Material : public PropertyBlock {
public:
    explicit Material(ShaderPtr shader, std::string name = {})
        : PropertyBlock(shader->Defaults()),
          Name(name.empty() ? shader->Name() : std::move(name)),
          Queue(shader->Queue()),
          _shader(std::move(shader)) {}

    // A new material, named after its shader unless it is given a name.
    static std::shared_ptr<Material> Make(std::string_view shader, std::string name = {}) {
        return std::make_shared<Material>(Shader::Find(shader), std::move(name));
    }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const Shader& GetShader() const { return *_shader; }
    const std::string& ShaderName() const { return _shader->Name(); }

    // The main texture is "_MainTex"; "_MainTexTransform" holds its scale in xy and its offset in zw.
    TexturePtr MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }
    Vec2 TextureOffset() const;
    void SetTextureOffset(Vec2 offset);
    void SetTextureScale(Vec2 scale);

    std::string Name;
    int Queue;

private:
    Vec4 TextureTransform() const;

    ShaderPtr _shader;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace orbika
