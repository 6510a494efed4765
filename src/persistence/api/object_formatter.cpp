/*
 * Converts a stored value into the variable behind a CastTarget. CastInto reads text and
 * primitives directly and lets their errors out; for other types it tries the JSON inside a
 * string, then the string itself, and turns a failure into false.
 */
#include "persistence/api/object_formatter.h"

#include "engine/core/type_id.h"
#include "platform/log.h"

namespace orbika::persistence {
namespace {

bool IsPrimitive(const std::type_info& type) {
    return type == typeid(bool) || type == typeid(int) || type == typeid(int64_t) || type == typeid(float);
}

// A null leaves the target untouched and counts as a failure, and so does a string whose text is
// null.
bool ReadUnlessNull(const Json& value, CastTarget target) {
    if (!value.IsNull()) target.Read(value);
    return !value.IsNull();
}

bool ReadJsonInside(const Json& text, CastTarget target) {
    try {
        return ReadUnlessNull(Json::Parse(text.AsString()), target);
    } catch (const DamagedRecord&) {
        // Passed on without the retry below, so that it reaches ReadAsNone in CastInto.
        throw;
    } catch (const JsonError& error) {
        // Dates, versions and enum names are strings in their own right.
        if (target.Type() == typeid(Json)) throw;
        // For example, the bare word Remote is not JSON, so Parse throws and the enum is read from
        // the string itself.
        try {
            return ReadUnlessNull(text, target);
        } catch (const JsonError&) {
            // The first error, not the retry's, is the one that the warning explains.
            throw error;
        }
    }
}

}  // namespace

bool ObjectFormatter::CastInto(const Json& value, CastTarget target, bool debugging) {
    if (target.IsText() || IsPrimitive(target.Type())) {
        target.Read(value);
        return true;
    }
    try {
        return value.IsString() ? ReadJsonInside(value, target) : ReadUnlessNull(value, target);
    } catch (const DamagedRecord& damage) {
        ReadAsNone(damage);
        return false;
    } catch (const JsonError& error) {
        if (debugging) Log::Warning("[Type Formatter] {}", error.what());
        Log::Warning("Unsupported type of reflection {}. Value: {}", FullNameOf(target.Type()), value.AsText());
        return false;
    }
}

}  // namespace orbika::persistence
