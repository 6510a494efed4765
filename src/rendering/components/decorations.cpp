/*
 * Small decorations that work independently of each other. One loops through a label's trailing
 * dots by recolouring characters, one swings an object up and down along a sine, and one picks
 * which object of a list is active.
 */
#include "rendering/api/decorations.h"

#include "engine/core/world.h"
#include "engine/data/random.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "platform/log.h"

namespace orbika::rendering {
namespace {

constexpr int kDotCount = 4;
constexpr float kSecondsPerDot = 0.4f;

}  // namespace

void TextDotsAnimation::Play() {
    if (!_playOnAwake) StartAnimation();
}

// Empties the member along with the kill, so the next start builds a new sequence.
void TextDotsAnimation::Stop() { std::exchange(_dotsSequence, nullptr).Kill(true); }

void TextDotsAnimation::OnCreate() { _initialTextColor = _labelText->GetColor(); }

void TextDotsAnimation::OnEnable() {
    if (_playOnAwake) StartAnimation();
}

void TextDotsAnimation::StartAnimation() {
    if (_dotsSequence.IsPlaying()) return;
    _dotsSequence = Tweens::Sequence(this).SetLoops(kEndlessLoops);
    // Five steps, from no dots to all four, at 0.4 seconds each: a loop takes 2 seconds.
    for (int shown = 0; shown <= kDotCount; ++shown) {
        _dotsSequence.AppendCallback(this, [this, shown] { ShowDots(shown); }).AppendInterval(kSecondsPerDot);
    }
}

void TextDotsAnimation::ShowDots(int count) {
    // The label's last four characters count as the dots. For 10 characters this is 6; for 3 it is
    // -1, and the loop starts at dot 1 to keep the index from going below 0. Hidden dots turn
    // transparent but stay in the text.
    const int firstDot = _labelText->CharacterCount() - kDotCount;
    for (int dot = std::max(0, -firstDot); dot < kDotCount; ++dot) {
        _labelText->SetCharacterColor(firstDot + dot, dot < count ? _initialTextColor : Color::Clear());
    }
}

void SineTween::Update() {
    Vec3 position = _moved->LocalPosition();
    // Replaces y outright, so the swing is centred on the parent's height and not on where the
    // object was placed.
    position.y = _amplitude * std::sin(Time::Now() * _speed);
    _moved->SetLocalPosition(position);
}

void RandomObjectSwitch::SwitchObject() {
    if (!IsEnabled()) return;
    const int count = static_cast<int>(_objectList.size());
    const int picked = Random::Range(0, count);
    // Goes through the whole list, so the object shown before is switched off in the same pass.
    for (int index = 0; index < count; ++index) {
        if (_objectList[index]) {
            _objectList[index]->SetActive(index == picked);
        } else {
            Log::Warning("{}.{}: object at index '{}' is null, skipping...", TypeName(), "SwitchObject", index);
        }
    }
}

void RandomObjectSwitch::OnCreate() {
    if (_objectList.empty()) Log::Error("{}.Awake: ObjectList is empty, component will not work!", TypeName());
    std::erase(_objectList, nullptr);
}

}  // namespace orbika::rendering
