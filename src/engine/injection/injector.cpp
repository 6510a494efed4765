/*
 * Turns a type and a name into an instance and fills the slots of objects with such instances. A
 * lookup tries the injector's own table, then the shared one. `Resolve` makes what is not made yet
 * and has it injected; `InjectInto` walks the slots that each object chained up during
 * construction, and `Fill` gives a slot its pointer together with a life that tells when the
 * pointer is no longer good. `ReleaseAll` undoes this in steps: notify, unbind, expire, destroy.
 */
#include "engine/injection/injector.h"

#include <algorithm>

#include "engine/core/guard.h"

namespace orbika {

// Where a binding's instance comes from; several keys may share one.
struct Injector::Provider {
    Maker Make;
    bool IsSingle;
    // The injector that `Bind` was called on. It injects the instance and keeps track of it, even
    // when another context asks first.
    Ref<Injector> Declarer;
    // Set by the first `Resolve` of a single binding; stays empty for one that makes a new
    // instance each time.
    std::optional<Instance> Made;
};

namespace {

template <class Table>
auto* FindIn(Table& table, TypeId type, std::string_view name) {
    const auto bindings = table.find(type);
    decltype(bindings->second.data()) result = nullptr;
    if (bindings == table.end()) return result;
    for (auto& binding : bindings->second) {
        if (binding.Name == name) result = &binding;
    }
    return result;
}

template <class Table>
void EraseFrom(Table& table, TypeId type, std::string_view name) {
    std::erase_if(table[type], [&](const auto& binding) { return binding.Name == name; });
}

}  // namespace

InjectionSlot::InjectionSlot(Object* owner, TypeId type, Kind kind, const char* name)
    : _type(type), _name(name), _kind(kind) {
    // Appended, so that members are resolved, and their singletons made, in the order they are declared.
    InjectionSlot** link = &owner->_slots;
    while (*link) link = &(*link)->_next;
    *link = this;
}

void* InjectionSlot::Find() const {
    if (!_life.Get()) return nullptr;
    // Until it is resolved, a lazy slot carries its injector's life, which is what makes the cast
    // below valid. `Fill` then replaces it. When nothing is bound, the slot stays as it is and the
    // next use tries again.
    if (!_value && _kind == Kind::Lazy) {
        auto& injector = static_cast<Injector&>(*_life.Get());
        const Injector::Instance instance = injector.Resolve(_type, _name);
        if (instance.Pointer) injector.Fill(*this, instance);
    }
    return _value;
}

void* InjectionSlot::RequireSlowly() const {
    if (void* value = Find()) return value;
    // The life still stands, so only the binding is lacking. Otherwise the slot was never filled
    // or its value has gone, which `IsSet` tells apart.
    if (_life.Get()) throw MissingBinding(fmt::format("no binding for {}", _type.FullName()));
    DeadReference::Throw(_type, _life.IsSet());
}

std::shared_ptr<void> InjectionSlot::Share() const { return Find() ? _shared.lock() : nullptr; }

Injector::Injector(Injector* parent) : _parent(parent) { BindValue<Injector>(*this); }

Injector::~Injector() { ReleaseAll(); }

// Binding

void Injector::Bind(const std::vector<Key>& keys, std::string_view name, Scope scope, Maker make, bool isSingle) {
    // One provider for all keys, so a single service bound under two types is still made once.
    const auto provider = std::make_shared<Provider>(Provider{std::move(make), isSingle, this});
    Table& table = scope == Scope::Shared ? First()._shared : _own;
    for (const Key& key : keys) {
        // Cleared for a shared binding too: an older own one would hide it, since `Lookup` tries
        // the own table first.
        EraseFrom(_own, key.Type, name);
        EraseFrom(table, key.Type, name);
        table[key.Type].push_back({std::string(name), provider, key.Cast});
    }
}

void Injector::BindSignal(TypeId type, Scope scope, Maker make) {
    const Binding* own = FindIn(_own, type, "");
    if (scope == Scope::Context ? own : FindIn(First()._shared, type, "")) return;
    if (own) {
        // The shared entry gets the same provider, so this context and the others meet in one
        // signal object.
        First()._shared[type].push_back(*own);
    } else {
        Bind({{type, [](void* made) { return made; }}}, "", scope, std::move(make), true);
    }
}

void Injector::Unbind(TypeId type, std::string_view name) {
    // Takes away the binding that `Lookup` would find from here; a shared one hidden behind an own
    // one stays.
    EraseFrom(FindIn(_own, type, name) ? _own : First()._shared, type, name);
}

// Resolving

const Injector::Binding* Injector::Lookup(TypeId type, std::string_view name) const {
    const Binding* own = FindIn(_own, type, name);
    return own ? own : FindIn(_parent ? std::as_const(_parent->_shared) : _shared, type, name);
}

Injector::Instance Injector::Resolve(TypeId type, std::string_view name) {
    const Binding* found = Lookup(type, name);
    if (!found) return {};
    // A copy, because making the instance may bind more and move or remove the entry. It also
    // keeps the provider alive meanwhile.
    const Binding binding = *found;
    Provider& provider = *binding.Source;
    Instance instance = provider.Made ? *provider.Made : provider.Make();
    // A life that was set but has ended means the bound object is gone, which counts as not bound.
    // A plain record has no life and passes.
    if (!instance.Pointer || (instance.Itself.IsSet() && !instance.Itself.Get())) return {};

    if (!provider.Made) {
        Injector& home = provider.Declarer ? *provider.Declarer : *this;
        // Stored before it is injected, so that a cycle of members finds it.
        if (provider.IsSingle) {
            provider.Made = instance;
            home._made.push_back(binding.Source);
        } else {
            // Slots hold no ownership, so without this the new object would die when the caller
            // drops the instance.
            home.KeepWhileReferenced(instance.Itself.Get()->shared_from_this());
        }
        Object* object = instance.Itself.Get();
        if (object && !object->_injected) home.InjectInto(*object, nullptr, this);
    }
    // `Made` keeps the pointer as it was made, and each key casts its own copy. The shared pointer
    // then takes the cast address but still owns the whole object.
    instance.Pointer = binding.Cast(instance.Pointer);
    if (instance.Shared) instance.Shared = std::shared_ptr<void>(instance.Shared, instance.Pointer);
    return instance;
}

Injector::Instance Injector::Require(TypeId type, std::string_view name) {
    Instance instance = Resolve(type, name);
    if (!instance.Pointer) throw MissingBinding(fmt::format("no binding for {} {}", type.FullName(), name));
    return instance;
}

// Injecting

void Injector::InjectInto(Object& object, const SignalPayload* payload) { InjectInto(object, payload, nullptr); }

void Injector::InjectInto(Object& object, const SignalPayload* payload, Injector* fallback) {
    // Marked before its slots are filled, as `Resolve` does not inject a marked object again.
    object._injected = true;
    // A copy to take items from, so the next command finds the payload whole. Of two ints 3 and 5,
    // the first `Payload<int>` gets 3 and the second 5.
    std::vector<SignalPayload::Item> unclaimed = payload ? payload->Items : std::vector<SignalPayload::Item>();
    for (InjectionSlot* slot = object._slots; slot; slot = slot->_next) {
        // A shared service sees its own context first, then the one that asked for it.
        Injector& source = fallback && !Lookup(slot->_type, slot->_name) ? *fallback : *this;
        if (slot->_kind == InjectionSlot::Kind::Lazy) {
            slot->_value = nullptr;
            // Which injector to ask is settled now; only the resolving waits.
            slot->_life = source.GetLife();
            continue;
        }
        Instance instance;
        if (slot->_kind != InjectionSlot::Kind::Payload) {
            instance = source.Resolve(slot->_type, slot->_name);
        } else if (auto item = std::ranges::find(unclaimed, slot->_type, &SignalPayload::Item::Type);
                   item != unclaimed.end()) {
            instance.Pointer = const_cast<void*>(item->Value);
            unclaimed.erase(item);
        }
        if (instance.Pointer) {
            source.Fill(*slot, instance);
        } else if (slot->_kind != InjectionSlot::Kind::Optional) {
            throw MissingBinding(
                fmt::format("no binding for {}, which {} needs", slot->_type.FullName(), object.FullTypeName()));
        }
    }
    object.OnInjected();
}

void Injector::Fill(const InjectionSlot& slot, const Instance& instance) {
    slot._value = instance.Pointer;
    slot._shared = instance.Shared;
    // A plain record has no life of its own: this injector holds it, and lends it its own.
    slot._life = instance.Itself.IsSet() ? instance.Itself : GetLife();
    // The slot's own pointer is weak, so a record must be held here to outlast this call.
    if (!instance.Itself.IsSet() && instance.Shared) _records.insert(instance.Shared);
}

bool Injector::CanInject(const Object& object) const {
    for (const InjectionSlot* slot = object._slots; slot; slot = slot->_next) {
        // Only looks for bindings and makes nothing. Optional, lazy and payload slots do not
        // count.
        if (slot->_kind == InjectionSlot::Kind::Required && !Lookup(slot->_type, slot->_name)) return false;
    }
    return true;
}

// Lifetimes

void Injector::KeepWhileReferenced(std::shared_ptr<Object> object) {
    // Destroyed at the end of the method, when the list is in order again, so a destructor may
    // call back into it.
    std::vector<std::shared_ptr<Object>> unused;
    // Sweeps only when the list would have to grow, which spares most calls the walk.
    if (_lingering.size() == _lingering.capacity()) {
        for (std::shared_ptr<Object>& other : _lingering) {
            if (!other->IsReferenced()) unused.push_back(std::move(other));
        }
        std::erase(_lingering, nullptr);
    }
    _lingering.push_back(std::move(object));
}

void Injector::ReleaseAll() {
    // Emptied first, so a second call, such as the destructor's, finds nothing to release. Going
    // backwards tells the services made last before those made earlier. The bindings still stand
    // meanwhile, so `OnReleased` can resolve.
    const std::vector<std::shared_ptr<Provider>> made = std::exchange(_made, {});
    for (auto provider = made.rbegin(); provider != made.rend(); ++provider) {
        const Instance& instance = *(*provider)->Made;
        Object* object = instance.Itself.Get();
        if (object && instance.Shared) Guard(object->FullTypeName(), [&] { object->OnReleased(); });
    }
    // The shared bindings that this context declared go with it.
    for (auto& [type, bindings] : First()._shared) {
        std::erase_if(bindings, [this](const Binding& binding) { return binding.Source->Declarer.Get() == this; });
    }
    _own.clear();
    // Held in locals, like `made`, so that nothing they own is destroyed before both loops below
    // have run.
    const auto lingering = std::exchange(_lingering, {});
    // All count as gone before the first is destroyed, also those that something else still shares.
    for (const std::shared_ptr<Object>& object : lingering) object->Expire();
    for (const std::shared_ptr<Provider>& provider : made) {
        if (Object* object = provider->Made->Itself.Get(); object && provider->Made->Shared) object->Expire();
    }
}

}  // namespace orbika
