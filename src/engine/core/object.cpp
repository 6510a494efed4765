/*
 * Ends an object's identity: its token outlives it for as long as any Life holds on, and reports
 * null.
 */
#include "engine/core/object.h"

#include <fmt/core.h>

namespace orbika {

void Life::Drop() {
    if (--_token->Holders == 0) delete _token;
}

Object::Object() { _life._token = new Life::Token{this, 1}; }

Object::~Object() { Expire(); }

void Object::Expire() {
    // Cleared first, so the object already counts as gone while its routines stop.
    _life._token->Target = nullptr;
    StopAllRoutines();
}

void DeadReference::Throw(TypeId type, bool wasSet) {
    throw DeadReference(fmt::format("use of {} {}", wasSet ? "a destroyed" : "an unset", type.FullName()));
}

}  // namespace orbika
