/*
 * Serializes a flat BinaryRecord into bytes that the reader in this namespace accepts. Numbers and
 * texts go straight into the root's values, while a list leaves a reference there and is queued in
 * _lists. Later passes over that queue write the list objects and then their arrays, using the ids
 * reserved earlier. The order of writes is the format itself, so a step moved here must be moved
 * in the reader too.
 */
#include "sdk/files/binary_format.h"
#include "sdk/files/binary_graph.h"

namespace orbika::sdk {
namespace {

using namespace nrbf;

// Writes the root, then the lists that it refers to, then their arrays. Ids are given in order of first mention.
class GraphWriter {
public:
    // With two texts, a text list and a flag list as members, the root is 1, the library 2, the
    // texts 3 and 4, the lists 5 and 6, their arrays 7 and 8, and the items' texts go from 9 up.
    std::string Write(const BinaryRecord& record) {
        WriteHeader();
        WriteRootClass(record);
        for (const auto& [name, value] : record.Members) WriteMember(value);
        for (List& list : _lists) WriteList(list);
        for (const List& list : _lists) WriteArray(list);
        Code(RecordType::MessageEnd);
        // The buffer is moved out and the ids are used up, so a writer serves for one record.
        return std::move(_bytes);
    }

private:
    static constexpr int32_t kRootId = 1;
    static constexpr int32_t kLibraryId = 2;

    // One of the two pointers is set.
    struct List {
        // Both pointers lead into the caller's record, which must stay unchanged until Write
        // returns.
        const std::vector<std::string>* Texts;
        const std::vector<bool>* Flags;
        int32_t Id = 0;
        int32_t ArrayId = 0;

        explicit List(const BinaryRecord::Value& value)
            : Texts(std::get_if<std::vector<std::string>>(&value)), Flags(std::get_if<std::vector<bool>>(&value)) {}
        // Relies on the value being a list: for a number or a text both pointers are null, so
        // TypeOf has to be asked first.
        size_t Size() const { return Texts ? Texts->size() : Flags->size(); }
        std::string ClassName() const {
            return std::string(kListClassPrefix) + (Texts ? "System.String" : "System.Boolean") +
                   ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
        }
    };

    static BinaryType TypeOf(const BinaryRecord::Value& value) {
        if (std::holds_alternative<int32_t>(value)) return BinaryType::Primitive;
        return std::holds_alternative<std::string>(value) ? BinaryType::String : BinaryType::SystemClass;
    }

    void WriteHeader() {
        constexpr int32_t kNoHeaders = -1;
        Code(RecordType::Header);
        for (const int32_t field : {kRootId, kNoHeaders, kMajorVersion, kMinorVersion}) Int(field);
        Code(RecordType::Library);
        Int(kLibraryId);
        Text("MorvixSDK, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    }

    void WriteRootClass(const BinaryRecord& record) {
        Code(RecordType::ClassWithMembersAndTypes);
        Int(kRootId);
        Text(record.ClassName);
        Int(record.Members.size());
        for (const auto& [name, value] : record.Members) Text(name);
        for (const auto& [name, value] : record.Members) Code(TypeOf(value));
        // Numbers and lists need a further type detail, a text needs none. The temporary List
        // serves just to get the class name.
        for (const auto& [name, value] : record.Members) {
            if (TypeOf(value) == BinaryType::Primitive) Code(PrimitiveType::Int32);
            if (TypeOf(value) == BinaryType::SystemClass) Text(List(value).ClassName());
        }
        Int(kLibraryId);
    }

    void WriteMember(const BinaryRecord::Value& value) {
        switch (TypeOf(value)) {
            case BinaryType::Primitive: return Int(std::get<int32_t>(value));
            case BinaryType::String: return WriteString(std::get<std::string>(value));
            // The id is kept so that WriteList can later give the object the number that the root
            // refers to.
            default: _lists.emplace_back(value).Id = WriteNewReference();
        }
    }

    void WriteList(List& list) {
        const auto members = {kListItems, kListSize, kListVersion};
        Code(RecordType::SystemClassWithMembersAndTypes);
        Int(list.Id);
        Text(list.ClassName());
        Int(members.size());
        for (const char* name : members) Text(name);
        Code(list.Texts ? BinaryType::StringArray : BinaryType::PrimitiveArray, BinaryType::Primitive,
             BinaryType::Primitive);
        // Details follow the order of the members: the array's item type comes first, and a text
        // array has none.
        if (list.Flags) Code(PrimitiveType::Boolean);
        Code(PrimitiveType::Int32, PrimitiveType::Int32);

        list.ArrayId = WriteNewReference();
        Int(list.Size());
        // The version counts changes, and each item was one.
        Int(list.Size());
    }

    // The array is as long as the list, with no spare room. Equal texts are written again, each
    // under its own id.
    void WriteArray(const List& list) {
        Code(list.Texts ? RecordType::StringArray : RecordType::PrimitiveArray);
        Int(list.ArrayId);
        Int(list.Size());
        if (list.Texts) {
            for (const std::string& text : *list.Texts) WriteString(text);
        } else {
            Code(PrimitiveType::Boolean);
            for (const bool flag : *list.Flags) Code(flag);
        }
    }

    void WriteString(const std::string& text) {
        Code(RecordType::String);
        Int(++_lastId);
        Text(text);
    }

    // Reserves an id for an object still to be written; unless a later record carries that id, the
    // reference leads nowhere.
    int32_t WriteNewReference() {
        Code(RecordType::Reference);
        Int(++_lastId);
        return _lastId;
    }

    // Writes the codes from left to right, keeping the low byte of each, which Int and Text rely
    // on.
    void Code(auto... codes) { (_bytes.push_back(static_cast<char>(codes)), ...); }

    // Negative numbers arrive as their unsigned pattern, so -1 becomes four bytes of FF.
    void Int(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Code(value >> shift);
    }

    void Text(std::string_view text) {
        size_t length = text.size();
        // A length of 300 gives AC, its low seven bits with the top bit set, and then 02. Lengths
        // up to 127 take one byte, and an empty text is a single 0.
        for (; length >= kMoreLength; length >>= kLengthBits) Code(length | kMoreLength);
        Code(length);
        _bytes += text;
    }

    std::string _bytes;
    std::vector<List> _lists;
    // Ids are raised before use, so the first one given out is 3, clear of the root and the
    // library.
    int32_t _lastId = kLibraryId;
};

}  // namespace

std::string WriteBinaryRecord(const BinaryRecord& record) { return GraphWriter().Write(record); }

}  // namespace orbika::sdk
