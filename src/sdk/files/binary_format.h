#pragma once

#include <cstdint>
#include <string_view>

// The codes of MS-NRBF that the reader and the writer share.
namespace orbika::sdk::nrbf {

enum class RecordType : uint8_t {
    Header = 0,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    String = 6,
    Reference = 9,
    Null = 10,
    MessageEnd = 11,
    Library = 12,
    NullRun256 = 13,
    NullRun = 14,
    PrimitiveArray = 15,
    StringArray = 17,
};

enum class BinaryType : uint8_t { Primitive = 0, String = 1, SystemClass = 3, StringArray = 6, PrimitiveArray = 7 };

enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8 };

inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

// A text's length is written seven bits to a byte; the eighth says that more follow.
inline constexpr int kLengthBits = 7;
inline constexpr uint8_t kMoreLength = 0x80;

// A generic list is a class whose name goes on with the type of its items.
inline constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1[[";
inline constexpr const char* kListItems = "_items";
inline constexpr const char* kListSize = "_size";
inline constexpr const char* kListVersion = "_version";

}  // namespace orbika::sdk::nrbf
