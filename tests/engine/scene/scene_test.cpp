/*
 * Builds small object trees whose probes write their life-cycle callbacks into one global string,
 * then checks it after frames, destruction, cloning and scene loads. Taking the string also clears
 * it, so a check sees only the notes since the last take. The string is global so that notes from
 * destroyed probes can still be read.
 */
#include "engine/scene/scene.h"

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "support/world_test.h"

namespace orbika {
namespace {

struct SceneTrace {
    std::string Text;
};

struct Probe : Component {
    void Note(const char* step) { Global<SceneTrace>().Text += GetObject().Name() + step + ' '; }
    void OnCreate() override { Note(".create"); }
    void OnEnable() override { Note(".on"); }
    void Start() override { Note(".start"); }
    void Update() override {
        Note(".update");
        WhenUpdated();
    }
    void OnDisable() override { Note(".off"); }
    void OnDestroy() override { Note(".destroy"); }
    // Looks the partner up among the clones, since copying the reference as it is would tie the
    // clone to the original's child.
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override {
        clone.AddComponent<Probe>().Partner = clones.Of(Partner);
    }

    Callback<> WhenUpdated;
    Ref<Probe> Partner;
};

// The right side of an assignment is evaluated first, so b gets its probe before a does; the
// expected "a.create b.create" therefore follows the tree, not the order of adding.
void BuildPair(SceneObject& root) { root.AddComponent<Probe>().Partner = root.AddChild("b").AddComponent<Probe>(); }

struct SceneTest : test::WorldTest {
    std::string Take() { return std::exchange(Global<SceneTrace>().Text, ""); }
};

}  // namespace

TEST_F(SceneTest, CallbacksComeInOrderAndDestructionWaitsForTheFrameEnd) {
    const Ref<SceneObject> pair = Instantiate({"a", BuildPair});
    EXPECT_EQ(Take(), "a.create b.create a.on b.on ");
    // The object stays active after this call and still gets its start and update before the frame
    // ends.
    pair->Destroy();
    EXPECT_TRUE(pair->IsActiveInHierarchy());
    StepFrames();
    EXPECT_EQ(Take(), "a.start b.start a.update b.update a.off b.off a.destroy b.destroy ");
    EXPECT_FALSE(pair);
    EXPECT_EQ(Global<Scene>().ObjectCount(), 0);
}

TEST_F(SceneTest, AnInactiveTemplateIsCreatedWhenSwitchedOnAndStartsOnce) {
    SceneObject& object = Instantiate({"a", [](SceneObject& root) {
                                           root.SetActive(false);
                                           root.AddComponent<Probe>();
                                       }});
    StepFrames();
    EXPECT_EQ(Take(), "");
    for (int i = 0; i < 2; ++i) {
        object.SetActive(true);
        StepFrames();
        object.SetActive(false);
    }
    EXPECT_EQ(Take(), "a.create a.on a.start a.update a.off a.on a.update a.off ");
}

TEST_F(SceneTest, AnUpdateMayDestroyItsOwnTreeOrThrow) {
    Probe& first = Instantiate<Probe>({"a", BuildPair});
    Probe& other = SceneObject::Create("c").AddComponent<Probe>();
    StepFrames();
    Take();
    // Destroys the tree in the middle of a's update: b loses its update, the rest of the callback
    // still runs and can use the component, and the exception does not keep c from updating.
    first.WhenUpdated = {this, [&] {
                             first.GetObject().DestroyImmediate();
                             first.Note(".after");
                             throw std::runtime_error("bad update");
                         }};
    StepFrames(2);
    EXPECT_EQ(Take(), "a.update a.off b.off a.destroy b.destroy a.after c.update c.update ");
    EXPECT_TRUE(Logs.Claim("bad update"));
    EXPECT_EQ(FindComponents<Probe>(), std::vector<Ref<Probe>>{other});
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlacementAndMovesAreReportedOnce) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(2);
    SceneObject& child = SceneObject::Create("child");
    child.SetPosition({12, 0, 0});
    child.SetParent(&parent);
    // The world offset (2, 0, 0) turned back by 90 degrees about y is (0, 0, 2), and halving it
    // for the parent's scale gives (0, 0, 1).
    EXPECT_NEAR(glm::distance(child.LocalPosition(), Vec3(0, 0, 1)), 0, 1e-5);
    EXPECT_EQ(child.EulerAngles(), Vec3(0));
    EXPECT_EQ(child.WorldScale(), Vec3(1));
    EXPECT_THROW(parent.SetParent(&child), std::logic_error);

    int moves = 0;
    child.WorldMatrix();
    child.OnMoved.Add(this, [&] { ++moves; });
    // Nothing reads the child's placement between these two moves, and one report covers both.
    parent.SetPosition({0, 0, 0});
    parent.SetPosition({0, 5, 0});
    EXPECT_EQ(moves, 1);
    EXPECT_NEAR(glm::distance(child.Position(), Vec3(2, 5, 0)), 0, 1e-5);
}

TEST_F(SceneTest, AClonePointsAtItsOwnChildren) {
    SceneObject& original = Instantiate({"a", BuildPair});
    SceneObject& clone = Clone(original, &original);
    EXPECT_EQ(clone.ChildCount(), 1);
    EXPECT_EQ(clone.GetComponent<Probe>()->Partner, clone.Child(0).GetComponent<Probe>());
}

TEST_F(SceneTest, LoadingASceneSparesOnlyWhatIsKept) {
    Scene& scene = Global<Scene>();
    scene.Register("a", BuildPair);
    scene.Register("next", [](SceneObject& root) { root.AddComponent<Probe>(); });
    scene.LoadNow(0);
    // Keeping b takes it out from under a, so it outlives a and is later found directly below the
    // root.
    scene.Root().Find("a/b")->KeepAcrossScenes();
    Take();
    std::string whenLoaded;
    // Taking the trace inside the callback shows that it runs once the new scene is created and
    // enabled, but before its first start.
    scene.Load(1, {this, [&] { whenLoaded = Take(); }});
    StepFrames();
    EXPECT_EQ(whenLoaded, "a.off a.destroy next.create next.on ");
    EXPECT_TRUE(scene.Root().Find("b"));
}

TEST_F(SceneTest, ResourcePathsResolveOnlyInsideTheAssets) {
    Resources::Override("Probe/Inner/one", "1");
    Resources::Override("Probes/two", "2");
    EXPECT_EQ(Resources::LoadText("Probe/Inner/one"), "1");
    // The folder name must match as a whole: Probes/two is not listed under Probe.
    EXPECT_EQ(Resources::ListFiles("Probe").size(), 1u);
    // A folder has no text, and a path with ".." is refused even where it would lead back to an
    // existing entry.
    for (const char* path : {"", "Probe/Inner", "../CMakeLists", "Probes/../Probes/two"}) {
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    }
}

}  // namespace orbika
