// JSON as text. This is the only file that includes the JSON library, which is slow to compile.

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/records/json.h"
#include "platform/log.h"
#include "platform/record_depth.h"
#include "platform/repeated_members.h"

namespace orbika {

struct Json::Source {
    Source(std::string file, std::string text) : File(std::move(file)), Text(std::move(text)) {}

    std::string File;
    std::string Text;
    // Told about its values so far, of which only the first few are told.
    mutable std::atomic<int> Warnings = 0;
    // Each value's parent and its step from there ("[2]", ".Idx"), by its ordinal: worked out in one reading of the
    // text at the first place asked for, so that a text with many values to tell of is not read again for each.
    mutable std::once_flag PlacesFound;
    mutable std::vector<std::pair<uint32_t, std::string>> Steps;
    // The text's hash, which tells its warnings from another text's: worked out once, at the first warning, so that a
    // text with many values to tell of is not hashed again for each.
    mutable std::once_flag Hashed;
    mutable std::size_t Hash = 0;

    std::size_t TextHash() const {
        std::call_once(Hashed, [this] { Hash = std::hash<std::string>{}(Text); });
        return Hash;
    }
};

// Builds a tree from the parser's tokens. The parser dictates the names of the methods.
class JsonBuilder {
public:
    // With `keepsRepeats`, a member whose name an earlier one of its object has stays in the tree, as the places of the
    // values are worked out from every value that the text holds.
    explicit JsonBuilder(std::shared_ptr<const Json::Source> source, bool keepsRepeats = false)
        : _source(std::move(source)), _keepsRepeats(keepsRepeats) {}

    // A value of no content at the place of each member that `Build` left out as a repeat, to tell of it.
    std::vector<Json> Repeats;

    Json Build() {
        constexpr bool kWholeText = true;
        constexpr bool kAllowComments = true;
        nlohmann::json::sax_parse(_source->Text, this, nlohmann::json::input_format_t::json, kWholeText,
                                  kAllowComments);
        return std::move(_root);
    }

    bool null() { return Put({}); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(int64_t value) { return Put(value); }
    bool number_unsigned(uint64_t value) {
        return std::in_range<int64_t>(value) ? Put(static_cast<int64_t>(value)) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::string_view(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(size_t) { return Open(Json::Object()); }
    bool start_array(size_t) { return Open(Json::Array()); }
    bool end_object() {
        LeaveOutRepeats(*_open.back());
        return Close();
    }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        _name = name;
        return true;
    }

    // A number past a double's range, which the library refuses to read on from.
    struct NumberOverflow {
        size_t End;
        size_t Length;
    };

    bool parse_error(size_t position, const std::string& token, const std::exception& error) {
        constexpr int kNumberOverflow = 406;
        if (const auto* range = dynamic_cast<const nlohmann::json::out_of_range*>(&error);
            range && range->id == kNumberOverflow && token.size() <= position) {
            throw NumberOverflow{position, token.size()};
        }
        // The library's message starts with an identifier in brackets, which helps nobody.
        const std::string_view message = error.what();
        Fail(message.substr(message.find("] ") + 2));
    }

private:
    [[noreturn]] void Fail(std::string_view problem) const {
        throw JsonError(_source->File.empty() ? std::string(problem) : fmt::format("{}: {}", _source->File, problem));
    }

    Json* Put(Json value) {
        value._source = _source;
        value._ordinal = _count++;
        if (_open.empty()) return &(_root = std::move(value));
        Json& parent = *_open.back();
        if (parent.IsArray()) return &parent._items.emplace_back(std::move(value));
        parent._members.push_back({std::move(_name), std::move(value)});
        return &parent._members.back().Value;
    }

    bool Open(Json container) {
        // Trees are walked recursively, so a hostile file must not be able to nest without end.
        if (_open.size() == platform::kMostRecordDepth) Fail("nested too deeply");
        _open.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    // A name that an earlier member of the object has is left out, and the first stands (`platform::MemberNames`), so
    // a record and a map alike read the first of two entries of one name.
    void LeaveOutRepeats(Json& object) {
        std::vector<Json::Member>& members = object._members;
        if (_keepsRepeats || members.size() < 2) return;
        _names.Clear();
        std::vector<bool> repeated(members.size(), false);
        bool any = false;
        for (std::size_t i = 0; i < members.size(); ++i) {
            repeated[i] = _names.Repeats(members[i].Name);
            any = any || repeated[i];
        }
        if (!any) return;
        std::vector<Json::Member> kept;
        kept.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!repeated[i]) {
                kept.push_back(std::move(members[i]));
                continue;
            }
            Json& at = Repeats.emplace_back();
            at._source = _source;
            at._ordinal = members[i].Value._ordinal;
        }
        members = std::move(kept);
    }

    std::shared_ptr<const Json::Source> _source;
    bool _keepsRepeats;
    // Of the object whose repeats are being left out: one at a time, as an object closes before the one around it.
    platform::MemberNames<std::string_view> _names;
    Json _root;
    std::vector<Json*> _open;
    std::string _name;
    uint32_t _count = 0;
};

namespace {

// Writes a tree as text, on one line or indented by two spaces.
class JsonPrinter {
public:
    explicit JsonPrinter(bool indented) : _indented(indented) {}

    std::string Print(const Json& value) {
        Write(value);
        return std::move(_text);
    }

private:
    void Write(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Null: _text += "null"; break;
            case Json::Kind::Bool: _text += value.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: _text += std::to_string(value.AsInt64()); break;
            case Json::Kind::Number: WriteNumber(value.AsDouble()); break;
            case Json::Kind::String: WriteString(value.AsString()); break;
            case Json::Kind::Array: WriteList('[', value.Items(), ']'); break;
            case Json::Kind::Object: WriteList('{', value.Members(), '}'); break;
        }
    }

    void Write(const Json::Member& member) {
        WriteString(member.Name);
        _text += _indented ? ": " : ":";
        Write(member.Value);
    }

    void WriteNumber(double number) {
        // JSON has no such numbers, and a record is better off without them.
        if (!std::isfinite(number)) {
            _text += "null";
            return;
        }
        const std::string text = ToString(number);
        _text += text;
        if (text.find_first_of(".E") == std::string::npos) _text += ".0";
    }

    void WriteString(const std::string& text) {
        _text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class T>
    void WriteList(char open, const std::vector<T>& entries, char close) {
        _text += open;
        ++_depth;
        for (const T& entry : entries) {
            if (&entry != &entries.front()) _text += ',';
            BreakLine();
            Write(entry);
        }
        --_depth;
        if (!entries.empty()) BreakLine();
        _text += close;
    }

    void BreakLine() {
        if (_indented) _text.append("\n").append(2 * _depth, ' ');
    }

    bool _indented;
    size_t _depth = 0;
    std::string _text;
};

}  // namespace

Json Json::Parse(std::string_view text, std::string_view file) {
    if (IsBlank(text)) return {};
    // A number past a double's range is read as null, which a record's number takes for damage, so that it costs its
    // member alone. The text is read again for each; past a few, the file is damaged as a whole.
    constexpr int kMostOverflows = 16;
    std::string read(text);
    for (int overflows = 0;; ++overflows) {
        try {
            JsonBuilder builder(std::make_shared<const Source>(std::string(file), read));
            Json root = builder.Build();
            for (const Json& repeat : builder.Repeats) {
                repeat.Warn(platform::kRepeatedMember);
            }
            return root;
        } catch (const JsonBuilder::NumberOverflow& overflow) {
            if (overflows == kMostOverflows) {
                throw JsonError(
                    fmt::format("{}{}more than {} numbers overflow", file, file.empty() ? "" : ": ", kMostOverflows));
            }
            read.replace(overflow.End - overflow.Length, overflow.Length, "null");
        }
    }
}

std::string Json::ToText() const { return JsonPrinter(false).Print(*this); }

std::string Json::ToIndentedText() const { return JsonPrinter(true).Print(*this); }

std::string Json::Place() const {
    if (!_source) return {};
    std::call_once(_source->PlacesFound, [this] {
        const Json root = JsonBuilder(_source, true).Build();
        root.FindSteps(0, {}, _source->Steps);
    });
    std::string path;
    for (uint32_t at = _ordinal; at < _source->Steps.size() && at != 0; at = _source->Steps[at].first) {
        path.insert(0, _source->Steps[at].second);
    }
    if (path.starts_with('.')) path.erase(0, 1);
    if (_source->File.empty() || path.empty()) return _source->File + path;
    return fmt::format("{}: {}", _source->File, path);
}

std::string Json::Place(std::string_view member) const {
    const std::string place = Place();
    if (place.empty()) return std::string(member);
    // The whole text's place is its file alone.
    return fmt::format("{}{}{}", place, _ordinal == 0 ? ": " : ".", member);
}

void Json::Warn(std::string_view problem) const {
    constexpr int kMostWarnings = 4;
    // A text that has told its few, in this reading or an earlier one of this run, has its place and its line worked
    // out no more.
    if (_source && _source->Warnings >= kMostWarnings) return;
    const std::optional<std::size_t> hash = _source ? std::optional(_source->TextHash()) : std::nullopt;
    if (hash && records::WarningsOfText(*hash) >= kMostWarnings) return;
    const std::string place = Place();
    const std::string line = fmt::format("{}{}{}", place, place.empty() ? "" : ": ", problem);
    if (!records::IsNewWarning(line, hash)) return;
    const int count = std::max(_source ? ++_source->Warnings : 1, hash ? records::WarningsOfText(*hash, true) : 0);
    if (count > kMostWarnings) return;
    Log::Warning("{}{}", line, count == kMostWarnings ? " (and no more of this text's are told)" : "");
}

void Json::FindSteps(uint32_t parent, std::string step, std::vector<std::pair<uint32_t, std::string>>& steps) const {
    if (steps.size() <= _ordinal) steps.resize(_ordinal + 1);
    steps[_ordinal] = {parent, std::move(step)};
    for (size_t i = 0; i < _items.size(); ++i) _items[i].FindSteps(_ordinal, fmt::format("[{}]", i), steps);
    for (const Member& member : _members) member.Value.FindSteps(_ordinal, "." + member.Name, steps);
}

}  // namespace orbika
