#pragma once

#include "engine/core/object.h"

namespace orbika {

class Injector;
struct SignalPayload;

// A member that the injector fills after its owner is constructed. That is why services may need each other.
class InjectionSlot {
public:
    InjectionSlot(const InjectionSlot&) = delete;
    InjectionSlot& operator=(const InjectionSlot&) = delete;

protected:
    enum class Kind : char { Required, Optional, Lazy, Payload };
    InjectionSlot(Object* owner, TypeId type, Kind kind, const char* name);
    ~InjectionSlot() = default;

    void* Find() const;
    void* Require() const { return _life.Get() && _value ? _value : RequireSlowly(); }
    std::shared_ptr<void> Share() const;

private:
    friend class Injector;
    void* RequireSlowly() const;

    InjectionSlot* _next = nullptr;
    TypeId _type;
    const char* _name;
    mutable void* _value = nullptr;
    // The value's life; for a lazy slot that is not resolved yet, the injector's.
    mutable Life _life;
    mutable std::weak_ptr<void> _shared;
    Kind _kind;
};

// A service, signal or value from the owner's context. T may be only declared.
//
//     Inject<ISaveService> _saves{this};        Inject<SceneObject> _root{this, kContextRoot};
template <class T>
class Inject : public InjectionSlot {
public:
    explicit Inject(Object* owner, const char* name = "") : Inject(owner, Kind::Required, name) {}

    T* operator->() const { return static_cast<T*>(Require()); }
    T& operator*() const { return *operator->(); }
    T* Get() const { return static_cast<T*>(Find()); }
    explicit operator bool() const { return Find() != nullptr; }
    // For handing a bound record or model to something that shares it; empty for a scene component.
    std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(Share()); }

protected:
    Inject(Object* owner, Kind kind, const char* name) : InjectionSlot(owner, TypeId::Of<T>(), kind, name) {}
};

// The same, but it tests false when nothing is bound.
template <class T>
class InjectOptional : public Inject<T> {
public:
    explicit InjectOptional(Object* owner, const char* name = "") : Inject<T>(owner, Inject<T>::Kind::Optional, name) {}
};

// The same, but resolved at its first use: for a service that must not be made as early as its user is.
template <class T>
class InjectLazy : public Inject<T> {
public:
    explicit InjectLazy(Object* owner, const char* name = "") : Inject<T>(owner, Inject<T>::Kind::Lazy, name) {}
};

// A command's share of what its signal carried, matched by exact type. Several of one type are taken in order.
template <class T>
class Payload : public InjectionSlot {
public:
    explicit Payload(Object* command) : InjectionSlot(command, TypeId::Of<T>(), Kind::Payload, "") {}

    const T& operator*() const { return *static_cast<const T*>(Require()); }
    // Reaches through a payload that is itself a pointer.
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T> || requires(const T& value) { value.operator->(); }) {
            return **this;
        } else {
            return &**this;
        }
    }
};

// The name under which a context binds its root SceneObject.
inline constexpr const char* kContextRoot = "ContextRoot";

}  // namespace orbika
