/*
 * Turns the targets of a script into scene objects, decides which of them a player could see, and
 * describes the screen or a subtree as text. Searches walk down from the scene's root through
 * active objects, so results come in scene order, and the visible ones are filtered out of the
 * active ones. Finding and printing use the same test of visibility, so they agree on what shows.
 * Paths are printed with '_' for each space, which path matching accepts back. Nothing is kept
 * between calls.
 */
#include "driver/screen.h"

#include <charconv>

#include "engine/canvas/canvas.h"
#include "engine/data/strings.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"
#include "engine/input/tap_targets.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"

namespace orbika::driver {
namespace {

constexpr float kFaintestAlpha = 0.01f;

// Rects that do not meet give a Min beyond Max, so a negative width or height. HasArea tests each
// side by itself, because two negative sides would multiply to a positive area.
Rect Overlap(const Rect& a, const Rect& b) { return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)}; }
bool HasArea(const Rect& rect) { return rect.Width() > 0 && rect.Height() > 0; }

// Visits a parent before its children, but not the object it is given. An inactive child hides its
// whole subtree from the walk.
template <class Visit>
void ForEachActive(const SceneObject& parent, const Visit& visit) {
    for (SceneObject* child : parent.Children()) {
        if (!child->IsActiveSelf()) continue;
        visit(*child);
        ForEachActive(*child, visit);
    }
}

// Seeing

bool IsFadedOrSwitchedOff(const SceneObject& object) {
    // Alphas multiply up the chain: groups of 0.1 and 0.05 leave 0.005, which counts as faded,
    // while 0.1 and 0.2 leave 0.02, which still shows. A disabled surface at any level hides the
    // object whatever the alpha.
    float alpha = 1;
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const RectTransform* rect = RectTransform::Find(*above);
        if (!rect) continue;
        const UiParts& parts = rect->Parts();
        if (parts.Surface && !parts.Surface->IsEnabled()) return true;
        if (parts.Group) alpha *= parts.Group->Alpha();
    }
    return alpha < kFaintestAlpha;
}

bool IsVisible(const SceneObject& object) {
    if (!object.IsActiveInHierarchy() || IsFadedOrSwitchedOff(object)) return false;
    const std::optional<Rect> place = PlaceOf(object);
    if (place && HasArea(Overlap(*place, ViewportOf(object)))) return true;
    // A parent without a place, without area or outside its viewport still counts as visible when
    // something below it shows.
    return std::ranges::any_of(object.Children(), [](const SceneObject* child) { return IsVisible(*child); });
}

// Empty for an object without a label that shows.
std::string LabelOn(const SceneObject& object) {
    const RectTransform* rect = RectTransform::Find(object);
    const auto* text = rect ? dynamic_cast<const Text*>(rect->Parts().Drawn) : nullptr;
    return text && text->Alpha() >= kFaintestAlpha ? text->PlainText() : std::string();
}

// Stays empty without a main camera or an enabled renderer, so that the object counts as having no
// place instead of an empty one.
std::optional<Rect> PlaceOfRenderers(const SceneObject& object) {
    const Ref<Camera> camera = Camera::Main();
    std::optional<Rect> place;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!camera || !renderer->IsEnabled()) continue;
        place = Enclosing(place, ScreenRectOf(renderer->WorldBounds(), *camera));
    }
    return place;
}

// Naming

bool NameMatches(std::string_view written, std::string_view name) {
    // Works one way: a written '_' matches a space or a '_' in the name, but a written space does
    // not match a '_'.
    return std::ranges::equal(written, name, [](char a, char b) { return a == b || (a == '_' && b == ' '); });
}

// Matches whole names from the end upwards. "Panel/Buy_Button" fits "Buy Button" directly under
// "Panel"; "Buy_Button" does not fit an object named "Button", since the "Buy_" left over does not
// end in '/'.
bool PathEndsWith(const SceneObject* object, std::string_view path) {
    for (; object; object = object->Parent()) {
        const std::string& name = object->Name();
        if (name.size() > path.size() || !NameMatches(path.substr(path.size() - name.size()), name)) return false;
        path.remove_suffix(name.size());
        if (path.empty()) return true;
        if (!path.ends_with('/')) return false;
        path.remove_suffix(1);
    }
    return false;
}

// Takes a closing [N] off a path; 0 when there is none.
std::size_t TakeOrdinal(std::string_view& path) {
    const std::size_t opening = path.rfind('[');
    std::size_t ordinal = 0;
    if (opening == path.npos || !path.ends_with(']')) return 0;
    std::from_chars(&path[opening + 1], &path.back(), ordinal);
    // "Slot[2]" becomes "Slot" and 2. With "Slot[0]" or "Slot[a]" the number stays 0 and the
    // brackets remain part of the name to match.
    if (ordinal > 0) path = path.substr(0, opening);
    return ordinal;
}

std::vector<Ref<SceneObject>> FindLabels(const std::string& text) {
    std::vector<Ref<SceneObject>> exact;
    std::vector<Ref<SceneObject>> partial;
    ForEachActive(Global<Scene>().Root(), [&](SceneObject& object) {
        std::string label = LabelOn(object);
        // Line breaks and no-break spaces become plain spaces, so a script can write a wrapped
        // label on one line.
        std::ranges::replace(label, '\n', ' ');
        label = ReplaceAll(label, kNoBreakSpace, " ");
        if (!label.empty() && label.find(text) != label.npos) (label == text ? exact : partial).emplace_back(object);
    });
    exact.insert(exact.end(), partial.begin(), partial.end());
    return exact;
}

// Printing

std::string DescribePlace(const Rect& rect) {
    // Flips y to count from the top: on a screen 960 high, a rect whose Max.y is 200 has its top
    // at 760.
    const float top = World::Current().ScreenSize().y - rect.Max.y;
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", rect.Min.x, top, rect.Width(), rect.Height());
}

// Unlike the searches, this also goes into inactive objects. "(off)" tells of the object's own
// switch, not of one above it.
void AppendTree(const SceneObject& object, int depth, std::string& text) {
    text += fmt::format("{:{}}{}{}", "", depth * 2, object.Name(), object.IsActiveSelf() ? "" : " (off)");
    if (const RectTransform* rect = RectTransform::Find(object); rect && rect->RootCanvas()) {
        text += " " + DescribePlace(rect->ScreenRect());
    } else {
        const Vec3 position = object.Position();
        text += fmt::format(" ({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z);
    }
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const RectTransform*>(component.get())) continue;
        text += fmt::format(" {}{}", component->IsEnabled() ? '+' : '-', component->TypeName());
    }
    text += '\n';
    for (const SceneObject* child : object.Children()) AppendTree(*child, depth + 1, text);
}

}  // namespace

std::vector<Ref<SceneObject>> FindActive(const Word& target) {
    if (!World::Exists()) throw StepFailure("the game has quit");
    if (target.IsQuoted) return FindLabels(target.Text);

    std::string_view path = target.Text;
    const std::size_t ordinal = TakeOrdinal(path);
    std::vector<Ref<SceneObject>> found;
    ForEachActive(Global<Scene>().Root(), [&](SceneObject& object) {
        if (PathEndsWith(&object, path)) found.emplace_back(object);
    });
    if (ordinal == 0) return found;
    // A number beyond the matches finds nothing, as a missing name does.
    if (ordinal > found.size()) return {};
    return {found[ordinal - 1]};
}

std::vector<Ref<SceneObject>> FindVisible(const Word& target) {
    std::vector<Ref<SceneObject>> found = FindActive(target);
    // The [N] has been applied by now, so it counts active matches, hidden ones included.
    std::erase_if(found, [](const Ref<SceneObject>& object) { return !IsVisible(*object); });
    return found;
}

std::optional<Rect> PlaceOf(const SceneObject& object) {
    const std::optional<Rect> place = ScreenRectOf(object);
    return place ? place : PlaceOfRenderers(object);
}

Rect ViewportOf(const SceneObject& object) {
    Rect viewport{Vec2(0), World::Current().ScreenSize()};
    // Starts at the parent, so an object's own mask does not limit it. Nested masks that do not
    // meet leave a rect of negative size, which callers must test for area.
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        const RectTransform* rect = RectTransform::Find(*above);
        if (rect && (rect->Parts().Clip || rect->Parts().Soft)) viewport = Overlap(viewport, rect->ScreenRect());
    }
    return viewport;
}

std::string CaptionOf(const SceneObject& object) {
    // The object's own label is taken without a test of visibility; those below must pass it.
    std::string caption = LabelOn(object);
    ForEachActive(object, [&](const SceneObject& below) {
        const std::string label = LabelOn(below);
        if (!label.empty() && IsVisible(below)) caption += (caption.empty() ? "" : " | ") + label;
    });
    std::ranges::replace(caption, '\n', ' ');
    return caption;
}

std::string TargetPathOf(const SceneObject& object) {
    std::string path = object.Path();
    std::ranges::replace(path, ' ', '_');
    return path;
}

std::string DescribeScreen() {
    constexpr std::size_t kLongestCaption = 80;
    if (!World::Exists()) return "The game has quit.\n";

    std::string text;
    ForEachActive(Global<Scene>().Root(), [&](const SceneObject& object) {
        std::string label = LabelOn(object);
        if (label.empty() || !IsVisible(object)) return;
        std::ranges::replace(label, '\n', ' ');
        text += fmt::format("text \"{}\" {} {}{}\n", label, TargetPathOf(object),
                            DescribePlace(PlaceOf(object).value_or(Rect{})),
                            object.GetComponent<Text>()->Overflows() ? " OVERFLOWS" : "");
    });
    for (const TapTarget& target : ListTapTargets()) {
        const std::string caption = CaptionOf(*target.Target);
        text += fmt::format("tap {} {}", TargetPathOf(*target.Target), DescribePlace(target.Area));
        // A caption over 80 bytes is left out whole, not cut short.
        text += caption.empty() || caption.size() > kLongestCaption ? "\n" : fmt::format(" \"{}\"\n", caption);
    }
    return text;
}

std::string DescribeTree(const SceneObject& object) {
    std::string text;
    AppendTree(object, 0, text);
    return text;
}

}  // namespace orbika::driver
