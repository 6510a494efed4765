/*
 * Checks that the scripted hide and show actions choose marked objects by a substring of their
 * tag. The first state hides whatever contains "Tutorial" and waits for a tap; the second shows
 * objects with no substring given.
 */
#include <gtest/gtest.h>

#include "tutorial/tutorial_test.h"

namespace orbika::tutorial {
namespace {

class SceneObjectActionsTest : public TutorialTest {
protected:
    SceneObject& Marked(const std::string& tag, bool active) {
        SceneObject& object = Root().AddChild(tag).AddComponent<PointerMarkerView>(tag).GetObject();
        object.SetActive(active);
        return object;
    }
};

TEST_F(SceneObjectActionsTest, MarkedObjectsAreShownAndHiddenByAPartOfTheirTag) {
    BootWith({R"({"action": "HideObjectsByIdAction", "ObjectsTagSubstring": "Tutorial"},
                {"action": "WaitForClick", "IsDoubleClickRequired": false})",
              R"({"action": "EnableObjectsByIdAction"})"});
    // The objects have to exist before Play, because the hide action runs as soon as the tutorial
    // starts; the checks follow without a frame being stepped.
    SceneObject& asteroid = Marked("TutorialAsteroid", true);
    SceneObject& shuttle = Marked("TutorialShuttle", true);
    SceneObject& module = Marked("mining-module-0", true);
    SceneObject& hidden = Marked("Beacon", false);
    Play();
    EXPECT_FALSE(asteroid.IsActiveSelf());
    EXPECT_FALSE(shuttle.IsActiveSelf());
    EXPECT_TRUE(module.IsActiveSelf());
    EXPECT_FALSE(hidden.IsActiveSelf());
    // With no text every marked object matches, the inactive ones too.
    Tap();
    EXPECT_EQ(State(), "2");
    for (SceneObject* object : {&asteroid, &shuttle, &module, &hidden}) EXPECT_TRUE(object->IsActiveSelf());
}

}  // namespace
}  // namespace orbika::tutorial
