#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/type_id.h"

namespace orbika {

class InjectionSlot;
class Object;
class Routine;
class RoutineHandle;
struct RoutineRun;

// Tells whether an object still exists, and may outlive it. Main thread only, like everything built on it.
class Life {
public:
    Life() = default;
    Life(const Life& other) : _token(other._token) {
        if (_token) ++_token->Holders;
    }
    Life(Life&& other) noexcept : _token(std::exchange(other._token, nullptr)) {}
    Life& operator=(Life other) noexcept {
        std::swap(_token, other._token);
        return *this;
    }
    ~Life() {
        if (_token) Drop();
    }

    // The object, or null once it is gone.
    Object* Get() const { return _token ? _token->Target : nullptr; }
    bool IsSet() const { return _token != nullptr; }
    bool operator==(const Life&) const = default;

private:
    friend class Object;
    struct Token {
        Object* Target;
        int Holders;
    };
    void Drop();

    Token* _token = nullptr;
};

// The base of whatever can own callbacks and routines, be injected, or be pointed at by a Ref: components, services,
// commands and models that listen. Interfaces and plain records do not derive from it.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    // A copy is a new identity: it has none of the original's callbacks or routines.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment): copies nothing
    virtual ~Object();

    // Identity
    const Life& GetLife() const { return _life; }
    bool IsAlive() const { return _life.Get() != nullptr; }
    // Whether any Ref, callback or routine still names this object.
    bool IsReferenced() const { return _life._token->Holders > 1; }
    std::string_view TypeName() const { return NameOf(typeid(*this)); }
    std::string_view FullTypeName() const { return FullNameOf(typeid(*this)); }

    // Routines (engine/routines/routine.h). One runs to its first wait inside the call and ends with this object.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    bool IsInjected() const { return _injected; }

protected:
    // Runs once the Inject members are filled.
    virtual void OnInjected() {}
    // Runs for a service when its context ends, while the other services still exist.
    virtual void OnReleased() {}
    virtual bool CanRunRoutines() const { return IsAlive(); }

    // Makes the object count as gone ahead of its destructor.
    void Expire();

private:
    friend class InjectionSlot;
    friend class Injector;
    friend struct RoutineRun;

    Life _life;
    RoutineRun* _routines = nullptr;
    InjectionSlot* _slots = nullptr;
    bool _injected = false;
};

// The shared pointer of an object that one holds.
template <class T>
std::shared_ptr<T> SharedFrom(T* object) {
    return std::shared_ptr<T>(object->Object::shared_from_this(), object);
}

// The Object behind a pointer that may be to an interface.
template <class T>
const Object* AsObject(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const Object*>(pointer);
    } else {
        return nullptr;
    }
}

// Thrown by the use of a Ref or an Inject that is unset, or whose object is gone.
class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
    [[noreturn]] static void Throw(TypeId type, bool wasSet);
};

// A weak handle: it tests false once its object is gone, and throws rather than dangles when used then.
// T is an Object, or an interface that an Object implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* pointer) : _pointer(pointer) {
        if (const Object* object = AsObject(pointer)) _life = object->GetLife();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _pointer(other.Get()), _life(other.GetLife()) {}

    T* Get() const { return _life.Get() ? _pointer : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_life.Get()) DeadReference::Throw(TypeId::Of<T>(), _life.IsSet());
        return *_pointer;
    }
    explicit operator bool() const { return _life.Get() != nullptr; }

    // The same object as another type; unset when it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(_life.Get());
    }
    const Life& GetLife() const { return _life; }

    // Identity outlasts the object, so that a dead entry can still be found in a list.
    bool operator==(const Ref& other) const { return _life == other._life; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* _pointer = nullptr;
    Life _life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace orbika
