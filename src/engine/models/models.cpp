/*
 * Keeps parsed files and built models in the resource cache and turns a model into scene objects.
 * LoadModel builds a recipe on first demand and puts an empty model in place of one that fails,
 * and AddModel makes an object for each node and hangs meshes, joints and idle motion on them.
 * IdleMover then poses its object from the rest pose it was given.
 */
#include "engine/models/models.h"

#include "engine/core/world.h"
#include "engine/drawing/materials.h"
#include "engine/drawing/renderer.h"
#include "engine/models/expression.h"
#include "engine/models/model_builder.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "platform/log.h"

namespace orbika {
namespace {

constexpr std::string_view kModelExtension = "model";

// Marks a recipe whose model could not be built, which holds an empty one in its place.
struct UnbuiltModel {};

const std::vector<ModelLine>& ReadModelFile(const std::string& path) {
    // The reference points into the cached object, so the cache entry must live through a build,
    // during which parts hold pointers to these lines.
    return *Resources::Cached<std::vector<ModelLine>>(path, [&] {
        const std::optional<std::string> text = Resources::LoadText(path, kModelExtension);
        if (!text) throw ModelError(fmt::format("there is no model '{}'", path));
        const std::string file = fmt::format("{}.{}", path, kModelExtension);
        return std::make_shared<std::vector<ModelLine>>(ParseModelText(file, *text));
    });
}

SceneObject& AddNodeObject(SceneObject& parent, const ModelNode& node, const ModelNode& parentNode) {
    // Nodes are stored in the model's space, but an object is placed relative to its parent, so
    // the parent's position and rotation are taken out.
    const Quat toParent = glm::inverse(parentNode.Rotation);
    SceneObject& object = parent.AddChild(node.Name);
    object.SetLocalPosition(toParent * (node.Position - parentNode.Position));
    object.SetLocalRotation(toParent * node.Rotation);
    if (node.Geometry) object.AddComponent<MeshRenderer>(node.Geometry, Materials::Lit());
    // Must follow the two setters above, because the mover takes the current local pose as its
    // rest pose.
    if (node.Idle.Moves()) object.AddComponent<IdleMover>(node.Idle, object.LocalPosition(), object.LocalRotation());
    return object;
}

// How far a repeating motion is into its period, from 0 to 1.
float PhaseOf(double seconds, double period) {
    // 7 seconds into a period of 2 gives 0.5. A period of 0 means no motion, and is kept out of
    // the division.
    return period != 0 ? static_cast<float>(std::fmod(seconds / period, 1.0)) : 0;
}

}  // namespace

bool HasModel(std::string_view recipe) {
    // Tests the file alone, ignoring settings; the model may still fail to build.
    return Resources::FindFile(recipe.substr(0, recipe.find(' ')), kModelExtension).has_value();
}

bool BuildsAModel(std::string_view recipe) {
    // A cached model may be the empty one that LoadModel left, which the mark tells apart.
    if (Resources::Find<Model>(recipe)) return !Resources::Find<UnbuiltModel>(recipe);
    try {
        // Kept for LoadModel, which then draws it without building it again.
        Model built = BuildModel(recipe, ReadModelFile);
        Resources::Cached<Model>(recipe, [&] { return std::make_shared<Model>(std::move(built)); });
        return true;
    } catch (const ModelError&) {
        // Nothing is cached or logged on failure, so a later LoadModel tries again and reports the
        // error.
        return false;
    }
}

ModelPtr LoadModel(std::string_view recipe) {
    return Resources::Cached<Model>(recipe, [&] {
        try {
            return std::make_shared<Model>(BuildModel(recipe, ReadModelFile));
        } catch (const ModelError& error) {
            Log::Fault("{}", error.what());
            Resources::Register(recipe, std::make_shared<UnbuiltModel>());
            // Still has a root node, as AddModel reads the first node without a check. Being
            // cached, it also keeps the fault from being logged on every load.
            return std::make_shared<Model>(Model{.Nodes = {{.Name = std::string(recipe)}}});
        }
    });
}

SceneObject& AddModel(SceneObject& parent, std::string_view recipe) {
    const ModelPtr model = LoadModel(recipe);
    const std::vector<ModelNode>& nodes = model->Nodes;
    SceneObject& root = parent.AddChild(nodes.front().Name);
    // Runs parallel to the model's nodes. The builder adds a parent before its children, so the
    // parent's object is there when it is looked up.
    std::vector<SceneObject*> objects{&root};
    for (const ModelNode& node : std::span(nodes).subspan(1)) {
        objects.push_back(&AddNodeObject(*objects[node.Parent], node, nodes[node.Parent]));
    }

    const MeshPtr& mesh = nodes.front().Geometry;
    if (mesh && model->Joints.empty()) {
        root.AddComponent<MeshRenderer>(mesh, Materials::Lit());
    } else if (mesh) {
        std::vector<Ref<SceneObject>> joints;
        // Keeps the order of Joints, since the vertices refer to joints by that index.
        for (int node : model->Joints) joints.emplace_back(objects[node]);
        root.AddComponent<SkinnedMeshRenderer>(mesh, Materials::Lit()).SetJoints(std::move(joints));
    }
    return root;
}

SceneObject& AddMarker(SceneObject& parent, const ModelMarker& marker) {
    SceneObject& object = parent.AddChild(marker.Name);
    // The position is in the model's space, so the marker lines up only under an object that
    // stands for the model's root.
    object.SetLocalPosition(marker.Position);
    object.SetLocalRotation(marker.Rotation);
    return object;
}

void IdleMover::Update() {
    _seconds += Time::Delta();
    const float rate = glm::length(_motion.Spin);
    // The length of Spin is degrees a second and its direction the axis: 0 90 0 takes 4 seconds a
    // turn.
    const float turn = rate > 0 ? PhaseOf(_seconds, 360.0 / rate) : 0;
    const float bob = std::sin(glm::two_pi<float>() * PhaseOf(_seconds, _motion.Bob.Seconds)) * _motion.Bob.Distance;
    // Unlike the bob, which swings both ways, the slide runs forward and jumps back to its start.
    const float slide = PhaseOf(_seconds, _motion.Slide.Seconds) * _motion.Slide.Distance;
    // Worked out from the rest pose on each update, so errors do not build up. The offset follows
    // the rest rotation, not the spin.
    GetObject().SetLocalPosition(_restPosition + _restRotation * Vec3{0, bob, slide});
    GetObject().SetLocalRotation(_restRotation * glm::angleAxis(glm::two_pi<float>() * turn, Normalized(_motion.Spin)));
}

void IdleMover::CopyTo(SceneObject& clone, const CloneMap&) const {
    // Hands on the rest pose rather than the current one, which would shift the clone's motion.
    // The elapsed time is not passed on.
    clone.AddComponent<IdleMover>(_motion, _restPosition, _restRotation);
}

}  // namespace orbika
