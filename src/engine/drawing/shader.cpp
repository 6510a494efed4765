/*
 * Reads a shader's text, carries out the engine's own directives and keeps the rest as source.
 * Find asks the resource cache, whose loader constructs the shader; the constructor runs a Parser
 * that writes source, property defaults, passes and queue straight into it. ReadFile and ReadLine
 * call one another to follow includes. A mistake in the text throws from Fail up to Find, which
 * logs it and returns a shader made from the name alone.
 */
#include "engine/drawing/shader.h"

#include <fmt/core.h>

#include <locale>
#include <sstream>
#include <stdexcept>

#include "engine/resources/resources.h"
#include "platform/log.h"

namespace orbika {

// Resolves the directives of a shader's files.
class Shader::Parser {
public:
    Parser(Shader& shader, const FileReader& read) : _shader(shader), _read(read) {}

    void Parse() {
        ReadFile(_shader._name, 0);
        // Without a #pass the shader gets one pass with the default state. Without a #queue the
        // first pass decides alone: opaque gives 2000, even if a later pass blends, and any other
        // blend gives 3000.
        if (_shader._passes.empty()) _shader._passes.emplace_back();
        const bool blends = _shader._passes.front().Blend != BlendMode::Opaque;
        _shader._queue = _queue.value_or(blends ? RenderQueue::kTransparent : RenderQueue::kOpaque);
    }

private:
    static constexpr int kMaxIncludeDepth = 8;

    void ReadFile(const std::string& name, int depth) {
        // The shader's own file has depth 0, so eight nested includes pass and a ninth fails,
        // whether or not there is a cycle.
        if (depth > kMaxIncludeDepth) Fail("the includes form a cycle");
        const std::optional<std::string> text = _read(name);
        if (!text) Fail(fmt::format("there is no Shaders/{}.glsl", name));

        std::istringstream lines(*text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            _place = fmt::format("Shaders/{}.glsl:{}: ", name, ++number);
            ReadLine(line, depth);
        }
    }

    void ReadLine(const std::string& line, int depth) {
        // The comment is cut for reading directives only; other lines, #define among them, reach
        // the source whole. The classic locale makes 0.5 read the same under any system locale.
        std::istringstream words(line.substr(0, line.find("//")));
        words.imbue(std::locale::classic());
        std::string directive;
        words >> directive;

        if (directive == "#include") {
            ReadFile(Next<std::string>(words), depth + 1);
        } else if (directive == "#property") {
            ReadProperty(words);
        } else if (directive == "#pass") {
            ReadPass(words);
        } else if (directive == "#queue") {
            _queue = Next<int>(words);
        } else {
            _shader._source += line;
        }
        // Added for directives too, so in a shader without includes the source keeps the file's
        // line numbers.
        _shader._source += '\n';
    }

    void ReadProperty(std::istream& words) {
        const auto type = Next<std::string>(words);
        const auto name = Next<std::string>(words);
        // For example, #property vec2 _Shift 0.5 1 writes uniform vec2 _Shift; and stores 0.5 and
        // 1 as defaults. A sampler takes no value and starts with a null texture.
        _shader._source += fmt::format("uniform {} {};", type, name);

        const int count = Choose<int>(
            type, {{"sampler2D", 0}, {"sampler2DArray", 0}, {"float", 1}, {"vec2", 2}, {"vec3", 3}, {"vec4", 4}});
        if (count == 0) return _shader._defaults.SetTexture(name, nullptr);
        Vec4 value;
        for (int i = 0; i < count; ++i) value[i] = Next<float>(words);
        _shader._defaults.SetVector(name, value);
    }

    void ReadPass(std::istream& words) {
        RenderState& state = _shader._passes.emplace_back();
        for (std::string setting; words >> setting;) {
            const size_t equals = setting.find('=');
            // The setting blend=alpha splits into blend and alpha. Without an equals sign, npos +
            // 1 wraps to 0, so key and value are both the whole word, which ReadSetting then
            // rejects.
            ReadSetting(setting.substr(0, equals), setting.substr(equals + 1), state);
        }
    }

    void ReadSetting(const std::string& key, const std::string& value, RenderState& state) const {
        if (key == "blend") {
            state.Blend = Choose<BlendMode>(value, {{"opaque", BlendMode::Opaque},
                                                    {"alpha", BlendMode::Alpha},
                                                    {"premultiplied", BlendMode::Premultiplied},
                                                    {"additive", BlendMode::Additive},
                                                    {"multiply", BlendMode::Multiply},
                                                    {"max", BlendMode::Max}});
        } else if (key == "depth") {
            state.Depth = Choose<DepthMode>(
                value, {{"off", DepthMode::Off}, {"test", DepthMode::Test}, {"write", DepthMode::TestAndWrite}});
        } else if (key == "cull") {
            state.Cull =
                Choose<CullMode>(value, {{"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}});
        } else if (key == "color") {
            state.WritesColor = Choose<bool>(value, {{"on", true}, {"off", false}});
        } else {
            Fail(fmt::format("unknown word '{}'", key));
        }
    }

    template <class T>
    T Choose(std::string_view word, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        for (const auto& [name, value] : choices) {
            if (name == word) return value;
        }
        Fail(fmt::format("unknown word '{}'", word));
    }

    template <class T>
    T Next(std::istream& words) const {
        T value{};
        if (!(words >> value)) Fail("a value is missing");
        return value;
    }

    [[noreturn]] void Fail(const std::string& reason) const { throw std::runtime_error(_place + reason); }

    Shader& _shader;
    const FileReader& _read;
    std::optional<int> _queue;
    std::string _place;
};

ShaderPtr Shader::Find(std::string_view name) {
    const auto read = [](std::string_view file) {
        return Resources::LoadText(fmt::format("Shaders/{}", file), "glsl");
    };
    return Resources::Cached<Shader>(name, [&] {
        try {
            return std::make_shared<Shader>(std::string(name), read);
        } catch (const std::runtime_error& error) {
            Log::Fault("{}", error.what());
            return std::make_shared<Shader>(std::string(name));
        }
    });
}

// The parser fills a shader still under construction; if it throws, the constructor fails and no
// half-read shader remains.
Shader::Shader(std::string name, const FileReader& read) : _name(std::move(name)) { Parser(*this, read).Parse(); }

}  // namespace orbika
