#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace orbika {

// Identifies a type, also one that is only declared, and gives its name.
class TypeId {
public:
    constexpr TypeId() = default;

    template <class T>
    static constexpr TypeId Of() {
        return TypeId(&Tag<T>::kSignature);
    }

    // With its namespaces, and without.
    std::string_view FullName() const;
    std::string_view Name() const;
    // The full name as the code writes it, for logs: without the compiler's "{anonymous}" namespaces. Unlike the full
    // name it need not be unique.
    std::string ReadableName() const;

    explicit operator bool() const { return _signature != nullptr; }
    bool operator==(const TypeId&) const = default;
    struct Hash {
        size_t operator()(TypeId type) const { return reinterpret_cast<size_t>(type._signature) / sizeof(void*); }
    };

private:
    template <class T>
    static constexpr const char* Signature() {
        return __PRETTY_FUNCTION__;
    }
    template <class T>
    struct Tag {
        static constexpr const char* kSignature = Signature<T>();
    };

    constexpr explicit TypeId(const char* const* signature) : _signature(signature) {}

    const char* const* _signature = nullptr;
};

// The name of a run-time type, with its namespaces and without.
std::string_view FullNameOf(const std::type_info& type);
std::string_view NameOf(const std::type_info& type);

}  // namespace orbika
