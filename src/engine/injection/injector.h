#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "engine/injection/inject.h"

namespace orbika {

// Who sees a binding: its own context, or all contexts. A context's own binding hides a shared one.
enum class Scope { Context, Shared };

class MissingBinding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A context's bindings, and the owner of the services made from them. Binding a key again replaces it for those who
// resolve it later; earlier holders keep what they have.
class Injector : public Object {
public:
    // Shared bindings live in the parent, when there is one.
    explicit Injector(Injector* parent = nullptr);
    ~Injector() override;

    // One T, made and injected at its first resolve, behind each of the Keys (behind T itself when there are none):
    //     injector.BindSingleton<SaveService, ISaveService>(Scope::Shared);
    template <class T, class... Keys>
    void BindSingleton(Scope scope = Scope::Context) {
        static_assert(!std::is_base_of_v<SignalBase, T>, "use BindSignals");
        BindMaker<T, Keys...>([] { return std::make_shared<T>(); }, scope);
    }
    // The same for a T with constructor arguments: `make` returns a shared pointer to it.
    template <class T, class... Keys, class Make>
    void BindMaker(Make make, Scope scope = Scope::Context) {
        Bind(
            KeysOf<T, Keys...>(), "", scope, [make] { return Hold<T>(make()); }, true);
    }
    // A new T for every resolve, kept for as long as something refers to it.
    template <class T, class... Keys>
    void BindFactory(Scope scope = Scope::Context) {
        static_assert(std::is_base_of_v<Object, T>);
        Bind(
            KeysOf<T, Keys...>(), "", scope, [] { return Hold<T>(std::make_shared<T>()); }, false);
    }
    // Something that exists already, injected at its first resolve unless it has been. The second form does not own it.
    template <class Key>
    void BindValue(std::type_identity_t<std::shared_ptr<Key>> value, Scope scope = Scope::Context,
                   std::string_view name = "") {
        Bind(
            KeysOf<Key>(), name, scope, [value] { return Hold<Key>(value); }, true);
    }
    template <class Key>
    void BindValue(std::type_identity_t<Key>& object, Scope scope = Scope::Context, std::string_view name = "") {
        const Life life = AsObject(&object)->GetLife();
        Bind(
            KeysOf<Key>(), name, scope, [instance = Instance{&object, nullptr, life}] { return instance; }, true);
    }
    // Signals. One that is bound already keeps its instance, so its senders and listeners may all declare it.
    template <class... Signals>
    void BindSignals(Scope scope = Scope::Context) {
        (BindSignal(TypeId::Of<Signals>(), scope, [] { return Hold<Signals>(std::make_shared<Signals>()); }), ...);
    }
    template <class Key>
    void Unbind(std::string_view name = "") {
        Unbind(TypeId::Of<Key>(), name);
    }

    // Resolving. `Get` throws MissingBinding; `Find` gives null.
    template <class Key>
    Key& Get(std::string_view name = "") {
        return *static_cast<Key*>(Require(TypeId::Of<Key>(), name).Pointer);
    }
    template <class Key>
    Key* Find(std::string_view name = "") {
        return static_cast<Key*>(Resolve(TypeId::Of<Key>(), name).Pointer);
    }
    template <class Key>
    std::shared_ptr<Key> GetShared(std::string_view name = "") {
        return std::static_pointer_cast<Key>(Require(TypeId::Of<Key>(), name).Shared);
    }
    template <class Key>
    bool IsBound(std::string_view name = "") const {
        return Lookup(TypeId::Of<Key>(), name) != nullptr;
    }
    // For a type that is known only at run time, from a table of names; null when unbound or no Object.
    Object* FindObject(TypeId type) { return Resolve(type, "").Itself.Get(); }

    // Fills an object's Inject members, then runs its OnInjected.
    void InjectInto(Object& object, const SignalPayload* payload = nullptr);
    bool CanInject(const Object& object) const;
    template <class T, class... Args>
    std::shared_ptr<T> Create(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        InjectInto(*object);
        return object;
    }
    // Keeps an object alive while any Ref, callback or routine names it, at most until the context ends.
    void KeepWhileReferenced(std::shared_ptr<Object> object);

    // Runs the services' OnReleased, the newest first, then destroys them.
    void ReleaseAll();

private:
    friend class InjectionSlot;
    struct Instance {
        void* Pointer = nullptr;
        std::shared_ptr<void> Shared;
        // Set when it is an Object.
        Life Itself;
    };
    using Maker = std::function<Instance()>;
    struct Key {
        TypeId Type;
        void* (*Cast)(void* made);
    };
    struct Provider;
    struct Binding {
        std::string Name;
        std::shared_ptr<Provider> Source;
        void* (*Cast)(void* made);
    };
    using Table = std::unordered_map<TypeId, std::vector<Binding>, TypeId::Hash>;

    template <class T>
    static Instance Hold(std::shared_ptr<T> made) {
        const Object* object = AsObject(made.get());
        return {made.get(), made, object ? object->GetLife() : Life()};
    }
    template <class T, class... Keys>
    static std::vector<Key> KeysOf() {
        if constexpr (sizeof...(Keys) == 0) {
            return KeysOf<T, T>();
        } else {
            return {
                {TypeId::Of<Keys>(), [](void* made) -> void* { return static_cast<Keys*>(static_cast<T*>(made)); }}...};
        }
    }

    void Bind(const std::vector<Key>& keys, std::string_view name, Scope scope, Maker make, bool isSingle);
    void BindSignal(TypeId type, Scope scope, Maker make);
    void Unbind(TypeId type, std::string_view name);
    Injector& First() { return _parent ? *_parent : *this; }
    const Binding* Lookup(TypeId type, std::string_view name) const;
    Instance Resolve(TypeId type, std::string_view name);
    Instance Require(TypeId type, std::string_view name);
    void InjectInto(Object& object, const SignalPayload* payload, Injector* fallback);
    void Fill(const InjectionSlot& slot, const Instance& instance);

    Ref<Injector> _parent;
    Table _own;
    Table _shared;
    // In the order they were made.
    std::vector<std::shared_ptr<Provider>> _made;
    std::vector<std::shared_ptr<Object>> _lingering;
    std::unordered_set<std::shared_ptr<void>> _records;
};

}  // namespace orbika
