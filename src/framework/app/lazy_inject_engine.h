#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/injection/injector.h"
#include "platform/log.h"

namespace orbika::framework {

// Resolves the app context's services for code that is not injected. Both lookups warn and give null when they fail.
class LazyInjectEngine {
public:
    static void SetInjectionBinder(Injector* binder) {
        if (!binder) return Log::Error("Input InjectionBinder is null");
        Global<LazyInjectEngine>()._binder = binder;
    }

    // The first T that was ever resolved here, even if the binding has changed since.
    template <class T>
    static T* Get() {
        for (const Resolved& cached : Global<LazyInjectEngine>()._cache) {
            if (cached.Type == TypeId::Of<T>()) return static_cast<T*>(cached.Pointer);
            if (T* derived = dynamic_cast<T*>(cached.Itself.Get())) return derived;
        }
        return GetInstance<T>();
    }

    template <class T>
    static T* GetInstance() {
        LazyInjectEngine& engine = Global<LazyInjectEngine>();
        if (!engine._binder) {
            Log::Warning("Injection Binder is null");
            return nullptr;
        }
        T* instance = engine._binder->Find<T>();
        if (instance) {
            engine._cache.push_back({TypeId::Of<T>(), instance, engine._binder->FindObject(TypeId::Of<T>())});
        } else {
            Log::Warning("Type {} is not presented in injects", TypeId::Of<T>().FullName());
        }
        return instance;
    }

private:
    struct Resolved {
        TypeId Type;
        void* Pointer;
        Ref<Object> Itself;
    };

    Ref<Injector> _binder;
    std::vector<Resolved> _cache;
};

}  // namespace orbika::framework
