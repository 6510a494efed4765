#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The SDK's files are object graphs in the MS-NRBF format. Each holds one flat record, so this is the part of the
// format that such a record needs: integers, texts, and generic lists of texts or flags.
namespace orbika::sdk {

struct BinaryRecord {
    using Value = std::variant<int32_t, std::string, std::vector<std::string>, std::vector<bool>>;

    std::string ClassName;
    std::vector<std::pair<std::string, Value>> Members;

    // Throws DamagedRecord when there is no such member, or it is of another type.
    template <class T>
    const T& Get(std::string_view name) const;
};

class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string WriteBinaryRecord(const BinaryRecord& record);

// The library that the file names is ignored, so files of earlier builds load. Throws DamagedRecord for any class but
// the expected one and its lists, and for any length or reference that the file does not bear out.
BinaryRecord ReadBinaryRecord(std::string_view bytes, const std::string& className);

template <class T>
const T& BinaryRecord::Get(std::string_view name) const {
    for (const auto& [memberName, value] : Members) {
        if (memberName == name && std::holds_alternative<T>(value)) return std::get<T>(value);
    }
    throw DamagedRecord("it lacks the member " + std::string(name));
}

}  // namespace orbika::sdk
