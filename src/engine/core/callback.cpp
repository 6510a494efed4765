/*
 * Shares one heap target among copies of a callback by a plain holder count, and reaches the owner
 * through a Life, so a callback never keeps its owner alive between calls.
 */
#include "engine/core/callback.h"

namespace orbika {

CallbackBase::CallbackBase(Target* target, const Object* owner, MethodId method) : _target(target) {
    if (!owner) {
        // The destructor does not run when a constructor throws, so the target has to be freed
        // here.
        delete target;
        throw std::logic_error("a callback needs an Object as its owner");
    }
    target->Owner = owner->GetLife();
    target->Method = method;
}

CallbackBase::CallbackBase(const CallbackBase& other) : _target(other._target) {
    if (_target) ++_target->Holders;
}

CallbackBase& CallbackBase::operator=(CallbackBase other) noexcept {
    std::swap(_target, other._target);
    return *this;
}

CallbackBase::~CallbackBase() {
    if (_target && --_target->Holders == 0) delete _target;
}

bool CallbackBase::operator==(const CallbackBase& other) const {
    if (_target == other._target) return true;
    // Lambdas carry the all-zero id, so two made separately are unequal even with the same owner.
    if (!_target || !other._target || _target->Method == MethodId{}) return false;
    return _target->Owner == other._target->Owner && _target->Method == other._target->Method;
}

void CallbackBase::Call(Arguments arguments) const {
    Object* owner = Owner();
    if (!owner) return;
    // The call may overwrite this callback, or drop the last pointer to its owner.
    const CallbackBase self = *this;
    // Empty when no shared pointer manages the owner; the call then goes ahead without a pin.
    const std::shared_ptr<Object> pin = owner->weak_from_this().lock();
    self._target->Call(arguments);
}

}  // namespace orbika
