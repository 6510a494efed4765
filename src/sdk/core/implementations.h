#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "sdk/core/morvix_log.h"

namespace orbika::sdk {

// The concrete classes of one of the SDK's abstract ones, in order: `Global<Implementations<AnalyticsSDK>>()`.
// `RegisterContent` lists them. Args are those of their constructors.
template <class Base, class... Args>
class Implementations {
public:
    struct Entry {
        TypeId Type;
        std::unique_ptr<Base> (*Create)(Args...);
    };

    template <class... Concrete>
    void Add() {
        (Entries.push_back({TypeId::Of<Concrete>(), &Make<Concrete>}), ...);
    }

    // For what wraps a single outside service. `counted` is the log's text before the number found.
    std::unique_ptr<Base> CreateFirst(std::string_view tag, std::string_view counted,
                                      std::string_view noneFound) const {
        if (Entries.empty()) {
            MorvixLog::Warning("{} {}", tag, noneFound);
            return nullptr;
        }
        MorvixLog::Debug("{} = {}", counted, Entries.size());
        MorvixLog::Debug("{} Found {}, instantiating it", tag, Entries.front().Type.FullName());
        return Entries.front().Create();
    }

    std::vector<Entry> Entries;

private:
    template <class Concrete>
    static std::unique_ptr<Base> Make(Args... args) {
        return std::make_unique<Concrete>(args...);
    }
};

}  // namespace orbika::sdk
