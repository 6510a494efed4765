#pragma once

#include <deque>
#include <functional>

#include "cheats/api/cheat_declarations.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/injection/inject.h"

namespace orbika::cheats {

class CheatGroupBuilder;

// The base of a feature's cheat class. One is made and injected each time its context key is registered.
//
//     class CapsuleCheats : public cheats::CheatSet {
//     public:
//         static cheats::CheatClass Class() { return {.Name = "Capsule", .Context = cheats::kGameContext}; }
//
//     private:
//         void Declare() override {
//             auto general = Group("general", "General");
//             general.Operation("spawn", "Spawn", &CapsuleCheats::Spawn).Takes({{"count", 1}});
//             general.Toggle("pause", "Paused", &CapsuleCheats::TogglePause).DependsOn("is_paused", "on_pause");
//             general.DataGetter("is_paused", "", [this] { return _capsules->IsPaused(); }).Hidden();
//             general.Listener("on_pause", _capsules->OnPauseChanged);
//         }
//
//         Inject<ICapsuleService> _capsules{this};
//     };
//
// The feature's content function then lists it: `cheats::RegisterCheatClass<CapsuleCheats>();`.
class CheatSet : public Object {
public:
    // The entries, in the order of their declaration.
    std::deque<CheatMethod> TakeDeclarations();

protected:
    // Runs once, after injection.
    virtual void Declare() = 0;
    CheatGroupBuilder Group(std::string id, std::string name);

private:
    friend class CheatGroupBuilder;
    std::deque<CheatMethod> _declared;
};

// Adds entries to one group. Each takes an id, a label and a function: a method of the cheat class, or a lambda.
class CheatGroupBuilder {
public:
    CheatGroupBuilder(CheatSet& owner, CheatGroup group) : _owner(owner), _group(std::move(group)) {}

    // A button, with an input for each parameter.
    CheatMethod& Operation(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::Operation, id, name, function);
    }
    // Shows its result as text.
    CheatMethod& DataGetter(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::DataGetter, id, name, function);
    }
    // Shows the sprite at the path that it returns.
    CheatMethod& ImageGetter(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::ImageGetter, id, name, function);
    }
    // Called at every click. Its look comes from the getter that it depends on.
    CheatMethod& Toggle(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::Toggle, id, name, function);
    }
    // Called with the slider's value, from 0 to 1. The slider's place comes from the getter that it depends on.
    CheatMethod& Range(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::Range, id, name, function);
    }
    // Returns a vector, once. The templates that it depends on are repeated for each value.
    CheatMethod& Enumerator(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::Enumerator, id, name, function);
    }
    // Returns a CheatMessageData.
    CheatMethod& Message(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::Message, id, name, function);
    }
    // Returns a vector of options. It depends on a getter and an operation, which both take an option's text.
    CheatMethod& Dropdown(std::string id, std::string name, auto function) {
        return Add(CheatMethodTypes::Dropdown, id, name, function);
    }

    // The entries that depend on it refresh whenever the event is raised. The event must outlive the cheat class.
    template <class... Args>
    CheatMethod& Listener(std::string id, Event<Args...>& event) {
        return AddListener(std::move(id), Subscription{&event, [](EventBase& source, const Callback<>& refresh) {
                                                           const Callback<Args...> relay(refresh.Owner(),
                                                                                         [refresh] { refresh(); });
                                                           static_cast<Event<Args...>&>(source).Add(relay);
                                                           return CallbackBase(relay);
                                                       }});
    }
    // The same through a function that takes the refresh callback and whether to subscribe it.
    template <class Function>
    requires(!std::is_base_of_v<EventBase, Function>) CheatMethod& Listener(std::string id, Function function) {
        return Add(CheatMethodTypes::Listener, id, "", function);
    }

    template <class Function>
    CheatMethod& Add(CheatMethodTypes type, const std::string& id, const std::string& name, Function function) {
        return Bind(Append(type, id, name), function);
    }

private:
    struct Subscription {
        EventBase* Source;
        // Subscribes a relay that drops the event's arguments, and gives it back for unsubscribing.
        CallbackBase (*AddRelay)(EventBase& source, const Callback<>& refresh);
    };

    CheatMethod& Append(CheatMethodTypes type, const std::string& id, const std::string& name);
    CheatMethod& AddListener(std::string id, Subscription subscription);

    template <class Result, class Owner, class... Parameters>
    CheatMethod& Bind(CheatMethod& method, Result (Owner::*function)(Parameters...)) {
        return BindCall<Parameters...>(method, std::bind_front(function, static_cast<Owner*>(&_owner)));
    }
    template <class Result, class Owner, class... Parameters>
    CheatMethod& Bind(CheatMethod& method, Result (Owner::*function)(Parameters...) const) {
        return BindCall<Parameters...>(method, std::bind_front(function, static_cast<Owner*>(&_owner)));
    }
    template <class Function>
    CheatMethod& Bind(CheatMethod& method, Function function) {
        return BindLambda(method, function, static_cast<decltype(std::function(function))*>(nullptr));
    }
    template <class Function, class Result, class... Parameters>
    CheatMethod& BindLambda(CheatMethod& method, Function function, std::function<Result(Parameters...)>*) {
        return BindCall<Parameters...>(method, function);
    }

    template <class... Parameters, class Function>
    static CheatMethod& BindCall(CheatMethod& method, Function function) {
        method.ParametersInfo = {Describe<std::remove_cvref_t<Parameters>>()...};
        method.Function = [function](const CheatArguments& arguments) {
            return Call<std::remove_cvref_t<Parameters>...>(function, arguments,
                                                            std::index_sequence_for<Parameters...>());
        };
        return method;
    }

    template <class... Parameters, class Function, size_t... I>
    static CheatValue Call(const Function& function, [[maybe_unused]] const CheatArguments& arguments,
                           std::index_sequence<I...>) {
        if constexpr (std::is_void_v<std::invoke_result_t<Function, Parameters...>>) {
            function(ArgumentAt(arguments, I).As<Parameters>()...);
            return {};
        } else {
            return function(ArgumentAt(arguments, I).As<Parameters>()...);
        }
    }

    // An argument that was left out is nothing.
    static const CheatValue& ArgumentAt(const CheatArguments& arguments, size_t index);

    template <class T>
    static CheatParameter Describe() {
        using Kind = CheatParameter::Kind;
        CheatParameter parameter("");
        parameter.Type = TypeId::Of<T>();
        if constexpr (std::is_same_v<T, bool>) {
            parameter.InputKind = Kind::Boolean;
        } else if constexpr (std::is_integral_v<T>) {
            parameter.InputKind = Kind::Integer;
        } else if constexpr (std::is_floating_point_v<T>) {
            parameter.InputKind = Kind::Decimal;
        } else if constexpr (std::is_same_v<T, std::string> || NamedEnum<T>) {
            parameter.InputKind = Kind::Text;
        }
        return parameter;
    }

    CheatSet& _owner;
    CheatGroup _group;
};

// Every cheat class of the game, in the order they were listed.
struct CheatCatalog {
    struct Entry {
        CheatClass (*Class)();
        std::shared_ptr<CheatSet> (*Create)();
    };
    std::vector<Entry> Entries;
};

template <class T>
void RegisterCheatClass() {
    Global<CheatCatalog>().Entries.push_back({&T::Class, [] { return std::shared_ptr<CheatSet>(new T()); }});
}

}  // namespace orbika::cheats
