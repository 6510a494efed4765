/*
 * Turns a recipe into a Model by running parsed lines recursively. Run hands a line to Declare,
 * which changes the scope or the table of parts, or else to RunCopies, which multiplies it and
 * passes it through RunOnce to RunVerb; the line's own block then goes back into Run. The Cursor
 * travels by value, so placement flows down the tree and not across to siblings, while nodes,
 * drafts, markers and volumes gather in the one builder. Finish comes last, because it shades the
 * gathered drafts and then moves them and the model out.
 */
#include "engine/models/model_builder.h"

#include <fmt/core.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/models/primitive.h"

namespace orbika {
namespace {

// Counts nested calls of Run, so plain indentation spends it as well as parts and files. Even a
// line without a block spends a level, since RunOnce runs its empty Children.
constexpr int kDeepestNesting = 40;
// Applied to `ring` and to `repeat` separately, not to their product.
constexpr int kMostCopies = 256;
// The floor darkens by this much at the foot of an obstacle, and recovers over this distance.
constexpr float kCornerShade = 0.24f;
constexpr float kCornerReach = 1.3f;
constexpr float kFloorTolerance = 0.06f;

// An error that already names its place.
struct PlacedModelError : ModelError {
    using ModelError::ModelError;
};

// Where the lines being read put what they make.
struct Cursor {
    // From the current line's space to the model's, not to that of the current node. Draw converts
    // to the node's space.
    Mat4 Matrix{1};
    int Node = 0;
    // An index into the model's Joints. 0 means that no joint holds the line, as entry 0 there is
    // the root node.
    uint8_t Joint = 0;
    std::string_view Slot;
    // Inside an empty slot only markers and volumes count.
    bool Draws = true;
    int Depth = 0;
};

// A line's own placement: scaled, stood up, turned and then moved.
Mat4 PlacementOf(const LineValues& values) {
    // `turn` acts first and `yaw` then swings the result about the upright axis.
    const Quat rotation = Euler(0, values.Option("yaw", 0), 0) * Euler(values.OptionVector("turn"));
    const float uniform = values.Option("scale", 1);
    // Missing values repeat the first: `scale 2` gives 2, 2, 2 and `scale 2 3` gives 2, 3, 2.
    const Vec3 scale{uniform, values.Option("scale", uniform, 1), values.Option("scale", uniform, 2)};
    Mat4 matrix = glm::translate(Mat4{1}, values.OptionVector("at")) * glm::mat4_cast(rotation);
    // Swapping the y and z columns lays what was built upwards along z. It comes before the
    // scaling, so `scale` still counts along the shape's own axes. Like a reflection, the swap
    // reverses handedness.
    if (values.Has("front")) std::swap(matrix[1], matrix[2]);
    return glm::scale(matrix, scale);
}

// The scale of each copy that `mirror` asks for.
std::vector<Vec3> Reflections(const ModelLine& line) {
    std::vector<Vec3> reflections{Vec3{1}};
    const ModelLine::Words* axes = line.Option("mirror");
    if (!axes) return reflections;
    for (const std::string& axis : *axes) {
        if (axis != "x" && axis != "y" && axis != "z") throw ModelError("'mirror' takes x, y or z");
        // Loops over a copy, because push_back may reallocate the list. An axis doubles what is
        // there: `mirror x z` gives 1 1 1, then -1 1 1, then 1 1 -1 and -1 1 -1.
        for (Vec3 reflection : std::vector(reflections)) {
            reflection[axis.front() - 'x'] = -1;
            reflections.push_back(reflection);
        }
    }
    return reflections;
}

Quat FacingOf(const Mat4& matrix) { return LookRotation(matrix[2], matrix[1]); }

// Runs the lines of a model, and of all that it uses, gathering what they make.
class ModelBuilder {
public:
    // Node 0 is the root and has its draft from the start; the two lists must stay the same
    // length. A path without a slash is the whole name, since npos + 1 is 0.
    ModelBuilder(const ModelFiles& files, const std::string& path) : _files(files) {
        _model.Nodes.push_back({.Name = path.substr(path.rfind('/') + 1)});
        _drafts.emplace_back();
    }

    // The scope is shared by reference, so a `let` reaches the lines after it, whereas the cursor
    // starts afresh for each line.
    void Run(const std::vector<ModelLine>& lines, ModelScope& scope, Cursor cursor) {
        if (++cursor.Depth > kDeepestNesting) throw ModelError("models or parts use each other in a circle");
        for (const ModelLine& line : lines) {
            try {
                if (!Declare(line, scope, cursor)) RunCopies(line, scope, cursor);
            } catch (const PlacedModelError&) {
                // Passed on unchanged, so that the message names the innermost line and not every
                // line that led to it. This handler must stand before the one for its base class.
                throw;
            } catch (const ModelError& error) {
                throw PlacedModelError(fmt::format("{}: {}", line.Place, error.what()));
            }
        }
    }

    Model Finish() {
        ShadeCorners();
        for (size_t i = 0; i < _drafts.size(); ++i) {
            MeshDraft& draft = _drafts[i];
            // Such a node keeps a null Geometry, which marks it as having nothing to draw.
            if (draft.Indices.empty()) continue;
            _model.Nodes[i].Geometry = std::make_shared<Mesh>(std::move(draft.Vertices), std::move(draft.Indices));
        }
        return std::move(_model);
    }

private:
    // Lines that add to the scope they stand in. False for any other line.
    bool Declare(const ModelLine& line, ModelScope& scope, const Cursor& cursor) {
        const LineValues values(line, scope);
        if (line.Verb == "let" || line.Verb == "default") {
            values.ExpectArguments(0);
            for (const auto& [name, value] : line.Settings) {
                // Settings take effect one by one, so `let a=2 b=a` gives b the value 2. `default`
                // leaves a name that can already be found, which lets a caller's setting win.
                if (line.Verb == "let" || !scope.Find(name)) scope.Set(name, scope.Evaluate(value));
            }
        } else if (line.Verb == "define") {
            values.ExpectArguments(1);
            // Only the pointer is kept, so the line must outlast the build. Parts belong to the
            // whole builder, not to a scope: a later `define` of the same name replaces the
            // earlier one.
            _parts.insert_or_assign(values.Word(0), &line);
        } else if (line.Verb == "include") {
            values.ExpectArguments(1);
            // Runs in the including scope itself, so the variables that the file sets remain for
            // the lines that follow. `use` runs in a scope of its own.
            Run(_files(values.Word(0)), scope, cursor);
        } else {
            return false;
        }
        return true;
    }

    // Runs a line once for each copy that `mirror`, `ring` and `repeat` ask for.
    void RunCopies(const ModelLine& line, const ModelScope& outer, const Cursor& cursor) {
        const LineValues values(line, outer);
        const int around = values.Count("ring", 1, 0, kMostCopies);
        // Without a second value the copies share the full circle: `ring 6` turns by 60 degrees.
        // The max avoids dividing by zero for `ring 0`, which makes no copies.
        const float angle = values.Option("ring", 360.0f / std::max(around, 1), 1);
        const int along = values.Count("repeat", 1, 0, kMostCopies);
        const Vec3 step = values.OptionVector("repeat", 1);
        for (Vec3 reflection : Reflections(line)) {
            for (int copy = 0; copy < around * along; ++copy) {
                // Repeats run fastest: with `repeat 3`, copy 7 is ring 2, repeat 1. With no
                // repeats the loop is not entered, so the division is never by zero.
                const int ring = copy / along;
                const auto k = static_cast<float>(ring);
                const auto i = static_cast<float>(copy % along);

                ModelScope scope(&outer);
                // The product is -1 for an odd number of flips and 1 for an even one, so the copy
                // flipped in both x and z has side 1.
                if (values.Has("mirror")) scope.Set("side", reflection.x * reflection.y * reflection.z);
                if (values.Has("ring")) scope.Set("k", k);
                if (values.Has("repeat")) scope.Set("i", i);
                Cursor moved = cursor;
                // The order matters: the step is taken along the turned arm, and the reflection
                // acts on the whole ring. The line's own `at` comes further in still, so `ring 4
                // at 2 0 0` sets four copies on a circle of radius 2.
                moved.Matrix = glm::scale(cursor.Matrix, reflection) * glm::mat4_cast(Euler(0, angle * k, 0));
                moved.Matrix = glm::translate(moved.Matrix, step * i);
                // The values are read again against this copy's scope, so that the line's own
                // words can use `side`, `k` and `i`.
                RunOnce(LineValues(line, scope), moved);
            }
        }
    }

    void RunOnce(const LineValues& values, Cursor cursor) {
        if (values.Option("if", 1) == 0) return;
        cursor.Matrix *= PlacementOf(values);
        const ModelLine& line = values.Line();
        ModelScope scope(&values.Scope());
        const auto part = _parts.find(line.Verb);
        // The settings of the `define` line go in first as defaults, and the calling line then
        // overrides them: `define post height=2` called as `post height=3` has height 3. A part is
        // looked up before the built-in verbs of RunVerb.
        if (part != _parts.end()) Assign(scope, *part->second, values.Scope());
        Assign(scope, line, values.Scope());

        if (part != _parts.end()) {
            values.ExpectArguments(0);
            Run(part->second->Children, scope, cursor);
        } else {
            RunVerb(values, scope, cursor);
        }
        // Whatever is indented under a line is placed relative to it.
        Run(line.Children, scope, cursor);
    }

    static void Assign(ModelScope& scope, const ModelLine& line, const ModelScope& source) {
        // Values come from the source scope, so settings on one line do not see each other.
        for (const auto& [name, value] : line.Settings) scope.Set(name, source.Evaluate(value));
    }

    void RunVerb(const LineValues& values, ModelScope& scope, Cursor& cursor) {
        const std::string& verb = values.Line().Verb;
        if (verb == "group") {
            values.ExpectArguments(0);
        } else if (verb == "use") {
            values.ExpectArguments(1);
            Run(_files(values.Word(0)), scope, cursor);
        } else if (verb == "node" || verb == "joint") {
            values.ExpectArguments(1);
            if (cursor.Draws) AddNode(values, cursor, verb == "joint");
        } else if (verb == "marker") {
            values.ExpectArguments(1);
            AddMarker(values.Word(0), {}, cursor);
        } else if (verb == "slot") {
            AddSlot(values, scope, cursor);
        } else if (verb == "volume") {
            AddVolume(values, cursor);
        } else if (verb == "portrait") {
            if (cursor.Slot.empty()) SetPortrait(values);
        } else if (verb == "grounded") {
            // Draw reads this as it goes, so only shapes after the line are affected.
            if (cursor.Slot.empty()) _grounded = true;
        } else if (Primitive::IsShape(verb)) {
            if (cursor.Draws) Draw(Primitive(values), cursor);
        } else {
            throw ModelError(fmt::format("unknown shape or part '{}'", verb));
        }
    }

    void Draw(const Primitive& primitive, const Cursor& cursor) {
        // Shapes under a joint go into the root's draft, tagged with the joint's index, to form
        // one skinned mesh. Other shapes go into their own node's draft.
        const int owner = cursor.Joint ? 0 : cursor.Node;
        primitive.AddTo(_drafts[owner], {.Matrix = glm::inverse(_model.Nodes[owner].Matrix()) * cursor.Matrix,
                                         .Joint = cursor.Joint,
                                         .KeepUndersides = !_grounded || cursor.Node != 0});
    }

    void AddNode(const LineValues& values, Cursor& cursor, bool isJoint) {
        // The node takes position and rotation only. Any scale or reflection in the cursor stays
        // out of it and reaches the vertices through Draw.
        _model.Nodes.push_back({.Name = values.Word(0),
                                .Parent = cursor.Node,
                                .Position = cursor.Matrix[3],
                                .Rotation = FacingOf(cursor.Matrix),
                                .Idle = {.Spin = values.OptionVector("spin"),
                                         .Bob = {values.Option("bob", 0), values.Option("bob", 0, 1)},
                                         .Slide = {values.Option("slide", 0), values.Option("slide", 0, 1)}}});
        _drafts.emplace_back();
        cursor.Node = static_cast<int>(_model.Nodes.size()) - 1;
        cursor.Joint = 0;
        if (!isJoint) return;
        // The root takes entry 0 before the first joint, so that index 0 can stand for vertices
        // that follow no joint. It counts towards kMaxJoints.
        if (_model.Joints.empty()) _model.Joints.push_back(0);
        if (_model.Joints.size() == kMaxJoints) throw ModelError("the model has too many joints");
        cursor.Joint = static_cast<uint8_t>(_model.Joints.size());
        _model.Joints.push_back(cursor.Node);
    }

    void AddMarker(const std::string& name, const std::string& filling, const Cursor& cursor) {
        _model.Markers.push_back({name, std::string(cursor.Slot), filling, cursor.Matrix[3], FacingOf(cursor.Matrix)});
    }

    // The game fills slots itself, so their models are drawn only in a model that is asked for as `furnished`.
    void AddSlot(const LineValues& values, ModelScope& scope, Cursor cursor) {
        values.ExpectArguments(2);
        // Recorded before the cursor changes, so the marker carries the name of the enclosing
        // slot, not its own.
        AddMarker(values.Word(0), values.Word(1), cursor);
        cursor.Slot = values.Word(0);
        // A slot inside an undrawn one stays undrawn, whatever its scope says.
        cursor.Draws = cursor.Draws && scope.Find("furnished") && scope.Number("furnished") != 0;
        Run(_files(values.Word(1)), scope, cursor);
    }

    void AddVolume(const LineValues& values, const Cursor& cursor) {
        values.ExpectArguments(4);
        const Vec3 size = values.Vector(1);
        // The box stands on its origin: a height of 4 reaches from 0 to 4 before the cursor's
        // matrix is applied.
        const Bounds box = Bounds::Around({0, size.y / 2, 0}, size).Transformed(cursor.Matrix);
        _model.Volumes.push_back({values.Word(0), std::string(cursor.Slot), box});
    }

    void SetPortrait(const LineValues& values) {
        values.ExpectArguments(4);
        _model.Portrait = {.Yaw = values.Number(0),
                           .Pitch = values.Number(1),
                           .Center = values.OptionVector("at"),
                           .Radius = values.Number(2),
                           .Saturation = values.Number(3)};
    }

    void ShadeCorners() {
        const std::vector<Bounds> obstacles = _model.VolumesNamed(ModelVolume::kObstacle);
        // Only models with a floor volume are shaded. The shade is baked into tints of the root's
        // draft, whose positions share the volumes' space.
        if (_model.VolumesNamed(ModelVolume::kFloor).empty()) return;
        for (Vertex& vertex : _drafts.front().Vertices) {
            if (vertex.Emissive > 0 || vertex.Normal.y < 0.9f || std::abs(vertex.Position.y) > kFloorTolerance)
                continue;
            float light = 1;
            for (const Bounds& box : obstacles) {
                // Clamping gives the nearest point of the box, so the distance is 0 inside it.
                const float distance = glm::distance(vertex.Position, glm::clamp(vertex.Position, box.Min, box.Max));
                // At the foot the factor is 0.76, and at 0.65 away it is 0.88. Several obstacles
                // multiply.
                light *= 1 - kCornerShade * InverseLerp(kCornerReach, 0, distance);
            }
            // Two obstacles at the foot would give about 0.58, which is held at 0.64.
            light = std::max(light, 1 - 1.5f * kCornerShade);
            // Blue loses a third as much as red and green, so the shade is cool: 0.64 leaves blue
            // at 0.76.
            vertex.Tint = vertex.Tint * Color{light, light, (1 + 2 * light) / 3};
        }
    }

    const ModelFiles& _files;
    Model _model;
    // One for each node.
    std::vector<MeshDraft> _drafts;
    std::map<std::string, const ModelLine*> _parts;
    bool _grounded = false;
};

}  // namespace

Model BuildModel(std::string_view recipe, const ModelFiles& files) {
    // A recipe reads as the rest of a `use` line.
    std::vector<ModelLine> lines = ParseModelText(recipe, fmt::format("use {}", recipe));
    // The text begins with `use`, so there is a line even for an empty recipe, which then fails in
    // Run for want of an argument.
    ModelLine& line = lines.front();
    line.Place = recipe;
    ModelBuilder builder(files, line.Arguments.empty() ? "" : line.Arguments.front());
    ModelScope scope;
    builder.Run(lines, scope, {});
    return builder.Finish();
}

}  // namespace orbika
