/*
 * Splits JSON work into a combined service, a reader and a writer, unrelated by inheritance, so a
 * class that implements one does not stand in for another. Behind each is a null object that
 * converts nothing: it logs a warning per call and reports failure or a default value. Its
 * asynchronous forms run the callback before they return, so a caller must have its state ready
 * before it makes the call.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/records/json.h"
#include "framework/services/null_object.h"

// Contracts for a package that brings its own JSON text handling. Values travel as Json trees, which ToJson and
// FromJson turn into records and back. The asynchronous forms answer through their callback.
namespace orbika::framework {

class ILogService;

class IJsonService {
public:
    virtual ~IJsonService() = default;

    virtual std::optional<std::string> Serialization(const Json& value) = 0;
    // An implementation that finishes later must copy `value` first, since the caller's tree may
    // be gone by then. The same holds for the text behind a `string_view` below.
    virtual void SerializationAsync(const Json& value, Callback<std::optional<std::string>> onDone) = 0;
    virtual Json Deserialization(std::string_view value) = 0;
    virtual void DeserializationAsync(std::string_view value, Callback<Json> onDone) = 0;

    // In the Try forms a flag tells success, so a caller need not read a failure out of the value
    // itself.
    virtual bool TrySerialization(const Json& value, std::optional<std::string>& result) = 0;
    virtual void TrySerializationAsync(const Json& value, Callback<bool, std::optional<std::string>> onDone) = 0;
    virtual void TryDeserializationAsync(std::string_view value, Callback<bool, Json> onDone) = 0;
    virtual bool TryDeserialization(std::string_view value, Json& result) = 0;
};

class IJsonReader {
public:
    virtual ~IJsonReader() = default;

    virtual Json Read(std::string_view json) = 0;
    virtual bool TryRead(std::string_view json, Json& result) = 0;
    virtual void ReadAsync(std::string_view json, Callback<Json> onDone) = 0;
    virtual void TryReadAsync(std::string_view json, Callback<bool, Json> onDone) = 0;
};

class IJsonWriter {
public:
    virtual ~IJsonWriter() = default;

    virtual std::optional<std::string> Write(const Json& value) = 0;
    virtual void WriteAsync(const Json& value, Callback<std::optional<std::string>> onDone) = 0;
    virtual bool TryWrite(const Json& value, std::optional<std::string>& json) = 0;
    virtual void TryWriteAsync(const Json& value, Callback<bool, std::optional<std::string>> onDone) = 0;
};

class NullJsonService : public NullObject, public IJsonService {
public:
    using Text = std::optional<std::string>;

    // `Neutral<Text>()` is `std::nullopt`, which a caller can tell from an empty text.
    Text Serialization(const Json&) override { return Neutral<Text>(); }
    void SerializationAsync(const Json&, Callback<Text> onDone) override { onDone(Neutral<Text>()); }
    Json Deserialization(std::string_view) override { return Neutral<Json>(); }
    void DeserializationAsync(std::string_view, Callback<Json> onDone) override { onDone(Neutral<Json>()); }

    // Clears the caller's variable, so that text from an earlier call is not taken for this one's
    // result.
    bool TrySerialization(const Json&, Text& result) override {
        result.reset();
        return Neutral<bool>();
    }
    // The flag is a plain `false` because `Neutral<Text>()` already warns; a second `Neutral`
    // would log the call twice.
    void TrySerializationAsync(const Json&, Callback<bool, Text> onDone) override { onDone(false, Neutral<Text>()); }
    void TryDeserializationAsync(std::string_view, Callback<bool, Json> onDone) override {
        onDone(false, Neutral<Json>());
    }
    bool TryDeserialization(std::string_view, Json& result) override {
        result = Json();
        return Neutral<bool>();
    }

    Ref<ILogService> LogService;
};

class NullJsonReader : public NullObject, public IJsonReader {
public:
    Json Read(std::string_view) override { return Neutral<Json>(); }
    // Overwrites what `result` held, so a loop that reuses one variable does not carry the
    // previous tree along.
    bool TryRead(std::string_view, Json& result) override {
        result = Json();
        return Neutral<bool>();
    }
    void ReadAsync(std::string_view, Callback<Json> onDone) override { onDone(Neutral<Json>()); }
    void TryReadAsync(std::string_view, Callback<bool, Json> onDone) override { onDone(false, Neutral<Json>()); }
};

class NullJsonWriter : public NullObject, public IJsonWriter {
public:
    using Text = std::optional<std::string>;

    Text Write(const Json&) override { return Neutral<Text>(); }
    void WriteAsync(const Json&, Callback<Text> onDone) override { onDone(Neutral<Text>()); }
    bool TryWrite(const Json&, Text& json) override {
        json.reset();
        return Neutral<bool>();
    }
    // The warning is logged before `onDone` runs, because arguments are evaluated ahead of the
    // call.
    void TryWriteAsync(const Json&, Callback<bool, Text> onDone) override { onDone(false, Neutral<Text>()); }

    Ref<ILogService> LogService;
};

}  // namespace orbika::framework
