/*
 * Reads a serialized object graph back into a flat BinaryRecord, in two phases. ByteReader takes
 * values off the front of the input, and GraphReader stores the objects they form in a map by id
 * until the end record. Then it starts at the root and turns each member into a number, a text or
 * a list. The phases are separate because a reference may stand before the object it names.
 * Anything unexpected ends the read with DamagedRecord, so no partly filled record is returned.
 */
#include <map>
#include <optional>

#include "sdk/files/binary_format.h"
#include "sdk/files/binary_graph.h"

namespace orbika::sdk {
namespace {

using namespace nrbf;

void Require(bool holds, const char* otherwise) {
    if (!holds) throw DamagedRecord(otherwise);
}

// Reads the format's values, never past the end.
class ByteReader {
public:
    // Holds a view, not a copy, so the bytes must outlive the reader.
    explicit ByteReader(std::string_view bytes) : _rest(bytes) {}

    template <class T = uint8_t>
    T Code() {
        // The step through uint8_t keeps a byte above 127 from turning negative where char is
        // signed; as a uint32_t it would otherwise fill the upper bits and spoil Int.
        return static_cast<T>(static_cast<uint8_t>(Take(1).front()));
    }

    // The lowest byte comes first: 2C 01 00 00 gives 44 + 256 = 300. The value is put together
    // unsigned, so a top byte of 80 or more does not shift into a sign bit.
    int32_t Int() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= Code<uint32_t>() << shift;
        return static_cast<int32_t>(value);
    }

    // The length comes in groups of seven bits, lowest first: AC 02 gives 44 + (2 << 7) = 300.
    std::string Text() {
        uint64_t length = 0;
        for (int shift = 0;; shift += kLengthBits) {
            // Shifts of 0, 7, 14, 21 and 28 pass, so a length has at most five bytes. Those hold
            // 35 bits, which is why it is summed in 64; Take then refuses what the input cannot
            // supply.
            Require(shift < 32, "a text's length does not end");
            const uint8_t part = Code();
            length |= static_cast<uint64_t>(part & ~kMoreLength) << shift;
            if (!(part & kMoreLength)) return std::string(Take(length));
        }
    }

private:
    std::string_view Take(uint64_t count) {
        Require(count <= _rest.size(), "it ends too soon");
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }

    std::string_view _rest;
};

// Collects the file's objects by id, and then follows the root's references.
class GraphReader {
public:
    explicit GraphReader(std::string_view bytes) : _in(bytes), _itemsLeft(bytes.size()) {}

    // The calls must follow the order of the fields in the file, since each one moves the reader
    // on.
    BinaryRecord Read(const std::string& className) {
        Require(_in.Code<RecordType>() == RecordType::Header, "it has no header");
        const int32_t rootId = _in.Int();
        // The field is read only to get past it.
        _in.Int();
        // The && fixes the order of the two reads, major before minor.
        Require(_in.Int() == kMajorVersion && _in.Int() == kMinorVersion, "its version is unknown");
        while (ReadRecord(className)) {
        }

        // From here on nothing is added to the map, so references into it stay valid while members
        // are resolved.
        const Instance& root = Find<Instance>(rootId);
        Require(!root.IsList, "its root is a list");
        BinaryRecord record{className};
        for (const Member& member : root.Members) record.Members.emplace_back(member.Name, Resolve(member));
        return record;
    }

private:
    // An object's id; nothing for null.
    using Link = std::optional<int32_t>;
    // IsNumber tells which of the two values counts. A number leaves Target null, so code that
    // follows it as a link by mistake ends in NodeAt's exception.
    struct Member {
        std::string Name;
        bool IsNumber = false;
        int32_t Number = 0;
        Link Target;
    };
    struct Instance {
        bool IsList = false;
        std::vector<Member> Members;
    };
    using TextArray = std::vector<Link>;
    using FlagArray = std::vector<bool>;
    using Node = std::variant<std::string, Instance, TextArray, FlagArray>;

    // False at the end of the message.
    bool ReadRecord(const std::string& className) {
        // Objects are stored as they are met, and texts or arrays need not be tied to the root
        // yet.
        switch (_in.Code<RecordType>()) {
            case RecordType::MessageEnd: return false;
            case RecordType::Library:
                _in.Int();
                _in.Text();
                break;
            case RecordType::ClassWithMembersAndTypes: ReadInstance(false, className); break;
            case RecordType::SystemClassWithMembersAndTypes: ReadInstance(true, className); break;
            case RecordType::StringArray: ReadTextArray(); break;
            case RecordType::PrimitiveArray: ReadFlagArray(); break;
            case RecordType::String: ReadString(); break;
            default: throw DamagedRecord("it holds a record of an unexpected kind");
        }
        return true;
    }

    // A system class is accepted as a generic list and nothing else, a plain class only under the
    // expected name.
    void ReadInstance(bool isList, const std::string& className) {
        const int32_t id = _in.Int();
        const std::string name = _in.Text();
        Require(isList ? name.starts_with(kListClassPrefix) : name == className, "it holds an unexpected class");

        std::vector<Member> members = ReadMemberList();
        // A system class record has no library id, so reading one for a list would shift all that
        // follows by four bytes.
        if (!isList) _in.Int();  // the library
        for (Member& member : members) {
            if (member.IsNumber) {
                member.Number = _in.Int();
            } else {
                member.Target = ReadLink(_in.Code<RecordType>());
            }
        }
        Add(id, Instance{isList, std::move(members)});
    }

    // The format groups this by kind: all names, then all type codes, then the extra type details,
    // which some types lack. Hence three passes over the same members.
    std::vector<Member> ReadMemberList() {
        std::vector<Member> members(ReadCount());
        for (Member& member : members) member.Name = _in.Text();
        std::vector<BinaryType> types(members.size());
        for (BinaryType& type : types) type = _in.Code<BinaryType>();

        for (size_t i = 0; i < members.size(); ++i) {
            members[i].IsNumber = types[i] == BinaryType::Primitive;
            switch (types[i]) {
                case BinaryType::Primitive: RequirePrimitive(PrimitiveType::Int32); break;
                case BinaryType::PrimitiveArray: RequirePrimitive(PrimitiveType::Boolean); break;
                // The class name given here is dropped; the list's own record is checked in
                // ReadInstance.
                case BinaryType::SystemClass: _in.Text(); break;
                case BinaryType::String:
                case BinaryType::StringArray: break;
                default: throw DamagedRecord("a member has an unexpected type");
            }
        }
        return members;
    }

    // Items start out as null, so a run of nulls just moves the position: with two of five items
    // filled, a run of three ends the array.
    void ReadTextArray() {
        const int32_t id = _in.Int();
        TextArray items(ReadCount());
        for (size_t filled = 0; filled < items.size();) {
            const auto type = _in.Code<RecordType>();
            if (type == RecordType::NullRun256 || type == RecordType::NullRun) {
                // Held unsigned, a negative run becomes a huge number and fails the check below.
                const uint32_t nulls = type == RecordType::NullRun ? _in.Int() : _in.Code();
                Require(nulls <= items.size() - filled, "an array overflows");
                filled += nulls;
            } else {
                items[filled++] = ReadLink(type);
            }
        }
        Add(id, std::move(items));
    }

    void ReadFlagArray() {
        const int32_t id = _in.Int();
        FlagArray flags(ReadCount());
        RequirePrimitive(PrimitiveType::Boolean);
        // The items of vector<bool> are proxies, which auto& could not bind to. Any byte other
        // than 0 reads as true.
        for (auto&& flag : flags) flag = _in.Code<bool>();
        Add(id, std::move(flags));
    }

    // The caller has already read the record's code, because ReadTextArray must first look for
    // runs of nulls. A text written in place is stored like any other object and linked by its id.
    Link ReadLink(RecordType type) {
        switch (type) {
            case RecordType::Null: return std::nullopt;
            case RecordType::Reference: return _in.Int();
            case RecordType::String: return ReadString();
            default: throw DamagedRecord("a value is of an unexpected kind");
        }
    }

    int32_t ReadString() {
        const int32_t id = _in.Int();
        Add(id, _in.Text());
        return id;
    }

    // A negative count turns into a number above two billion, which the budget then refuses unless
    // the input is that large.
    size_t ReadCount() { return Spend(static_cast<uint32_t>(_in.Int())); }

    // Nothing is allocated on the word of the file alone.
    size_t Spend(size_t items) {
        // One budget, the input's size in bytes, serves the whole read: with 500 to begin with, a
        // second count of 300 is refused because 200 are left.
        Require(items <= _itemsLeft, "it claims more than it can hold");
        _itemsLeft -= items;
        return items;
    }

    void RequirePrimitive(PrimitiveType type) {
        Require(_in.Code<PrimitiveType>() == type, "a value has an unexpected type");
    }

    // The emplace leaves an existing object in place and reports false, so a repeated id cannot
    // replace what other links point to.
    void Add(int32_t id, Node node) { Require(_nodes.emplace(id, std::move(node)).second, "an id is used twice"); }

    // Null is refused along with unknown ids, so a null text is an error wherever it is resolved.
    const Node& NodeAt(Link link) const {
        Require(link && _nodes.contains(*link), "a reference leads nowhere");
        return _nodes.at(*link);
    }

    template <class T>
    const T& Find(Link link) const {
        const T* found = std::get_if<T>(&NodeAt(link));
        Require(found, "a reference leads to the wrong kind of object");
        return *found;
    }

    // Many links may lead to one text, and each makes a copy, so the copies are charged to the
    // budget as well.
    std::string TextAt(Link link) {
        const std::string& text = Find<std::string>(link);
        Spend(text.size());
        return text;
    }

    // Goes from list to array to text and no deeper, so references that form a circle cannot make
    // it run on.
    BinaryRecord::Value Resolve(const Member& member) {
        if (member.IsNumber) return member.Number;
        if (std::holds_alternative<std::string>(NodeAt(member.Target))) return TextAt(member.Target);

        const Instance& list = Find<Instance>(member.Target);
        // The items and the size must be the first two members, in that order; later ones, such as
        // the version, are not looked at.
        Require(list.IsList && list.Members.size() >= 2, "a member is no list");
        const Member& items = list.Members[0];
        const Member& size = list.Members[1];
        Require(items.Name == kListItems && size.Name == kListSize && size.IsNumber, "a list has unexpected members");
        return ResolveItems(items.Target, Spend(static_cast<uint32_t>(size.Number)));
    }

    // A list's array may have room to spare.
    BinaryRecord::Value ResolveItems(Link array, size_t size) {
        if (const auto* flags = std::get_if<FlagArray>(&NodeAt(array))) {
            Require(size <= flags->size(), "a list is longer than its array");
            return FlagArray(flags->begin(), flags->begin() + static_cast<ptrdiff_t>(size));
        }
        const TextArray& links = Find<TextArray>(array);
        Require(size <= links.size(), "a list is longer than its array");
        std::vector<std::string> texts;
        for (size_t i = 0; i < size; ++i) texts.push_back(TextAt(links[i]));
        return texts;
    }

    ByteReader _in;
    size_t _itemsLeft;
    std::map<int32_t, Node> _nodes;
};

}  // namespace

// The result holds copies, so it may outlive the bytes. A new reader for each call keeps ids and
// budget apart.
BinaryRecord ReadBinaryRecord(std::string_view bytes, const std::string& className) {
    return GraphReader(bytes).Read(className);
}

}  // namespace orbika::sdk
