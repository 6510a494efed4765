/*
 * Answers requests for readiness, config and stored objects from local files and Script settings.
 * Calls that take a handler post a task to the scheduler, and the handler runs from there. Config
 * values go from Fetch into a fetched set, which readers see only after Activate copies it; the
 * typed getters convert what GetString finds. The storage reads share Download and differ in how
 * they turn the bytes into a value, while Put writes at once.
 */
#include "platform/services/app_services.h"

#include <charconv>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/json_file.h"
#include "platform/network/network.h"
#include "platform/scheduler.h"

namespace orbika::platform {
namespace {

constexpr std::string_view kStorageFolder = "cloud_storage/";
constexpr const char* kOfflineError = "The device is offline";

// The whole text has to be a number: "12" gives 12, but "12px" stops at the "p" and gives 0. For a
// number too large for the type, from_chars reaches the end and leaves the value untouched, so
// that gives 0 too.
template <class Number>
Number NumberOrZero(const std::string& text) {
    Number number{};
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, number).ptr == end ? number : Number{};
}

}  // namespace

std::string_view NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

void AppServices::CheckDependencies(std::function<void(DependencyStatus)> done) {
    _around.Scheduler.Post([this, done] { done(Script.Dependencies); }, Script.DelaySeconds);
}

void AppServices::FetchInstallationId(std::function<void(std::optional<std::string>)> done) {
    // Settled at the call, so a later change to the Script does not alter this answer, unlike in
    // CheckDependencies.
    std::optional<std::string> id;
    if (!Script.InstallationIdFails) id = _around.Device.UniqueId;
    _around.Scheduler.Post([id, done] { done(id); }, Script.DelaySeconds);
}

void RemoteConfig::Fetch(std::function<void(FetchOutcome, const std::string&)> done) {
    const double now = _around.Clock.Monotonic();
    // Judged at the call, not when the task runs, so two calls made before the first good fetch
    // both read. With the default 43200 seconds and a fetch stamped 100, a call at 43299 is fresh
    // and one at 43300 reads again.
    const bool fresh = _fetchedAt && now - *_fetchedAt < _minimumFetchInterval;
    const auto finish = [this, done, now, fresh] {
        // Comes before the network check, so a fresh fetch completes even offline.
        if (fresh) return done(FetchOutcome::Completed, {});
        if (!_around.Network.IsOnline()) return done(FetchOutcome::Failed, kOfflineError);
        if (Script.Outcome != FetchOutcome::Completed) return done(Script.Outcome, "The fetch did not complete");
        _fetched = ReadServed();
        // Stamped with the time of the call, without the delay. The failing paths return earlier
        // and leave values and stamp alone, so the next call tries again.
        _fetchedAt = now;
        done(FetchOutcome::Completed, {});
    };
    _around.Scheduler.Post(finish, Script.DelaySeconds);
}

RemoteConfig::Values RemoteConfig::ReadServed() const {
    Values values = Script.Served;
    const JsonValue stored = ReadJsonObject(_around.Files, "remote_config.json");
    for (const auto& [key, value] : stored.items()) {
        // emplace keeps a key that is already there, which is how the Script's values win over the
        // file's. A JSON true becomes "true", which GetBool accepts, and 5 becomes "5".
        values.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return values;
}

void RemoteConfig::SetDefaults(const Values& defaults) {
    // Merges by key: defaults set earlier stay unless they are named again.
    for (const auto& [key, value] : defaults) _defaults[key] = value;
}

std::string RemoteConfig::GetString(const std::string& key) const {
    // The order makes active values hide defaults, and an active empty text hides one too.
    for (const Values* values : {&_active, &_defaults}) {
        if (const auto found = values->find(key); found != values->end()) return found->second;
    }
    return {};
}

std::int64_t RemoteConfig::GetInteger(const std::string& key) const {
    return NumberOrZero<std::int64_t>(GetString(key));
}

double RemoteConfig::GetDouble(const std::string& key) const { return NumberOrZero<double>(GetString(key)); }

bool RemoteConfig::GetBool(const std::string& key) const {
    const std::string text = GetString(key);
    return text == "true" || text == "True" || text == "1";
}

std::optional<std::string> CloudStorage::PathOf(std::string_view reference) {
    reference = reference.substr(0, reference.find('?'));
    for (const std::string_view scheme : {"gs://", "http://", "https://"}) {
        if (!reference.starts_with(scheme)) continue;
        const std::size_t endOfHost = reference.find('/', scheme.size());
        if (endOfHost == reference.npos) return std::nullopt;
        reference.remove_prefix(endOfHost);
    }

    std::filesystem::path path;
    for (const std::filesystem::path& step : std::filesystem::path(reference).relative_path()) {
        // One refused step rejects the whole reference instead of being skipped, which would name
        // a different object.
        if (!IsPlainFileName(step.native())) return std::nullopt;
        path /= step;
    }
    if (path.empty()) return std::nullopt;
    return path.native();
}

void CloudStorage::Download(const std::string& path, std::function<std::string(std::string)> toValue, Handler done) {
    const auto fetch = [this, path, toValue]() -> Result {
        if (!_around.Network.IsOnline()) return {.Error = kOfflineError};
        // The conversion runs inside the try as well, so a FileError from writing GetFile's
        // destination reaches the handler as an error, just like one from reading.
        try {
            auto bytes = _around.Files.Read(std::string(kStorageFolder) + path);
            if (!bytes) return {.Error = "There is no such object"};
            return {.Value = toValue(std::move(*bytes))};
        } catch (const FileError& error) {
            return {.Error = error.what()};
        }
    };
    _around.Scheduler.Post([fetch, done] { done(fetch()); }, Script.DelaySeconds);
}

void CloudStorage::GetBytes(const std::string& path, Handler done) { Download(path, std::identity(), std::move(done)); }

void CloudStorage::GetFile(const std::string& path, const std::string& destination, Handler done) {
    const auto store = [this, destination](const std::string& bytes) {
        _around.Files.Write(destination, bytes);
        return destination;
    };
    Download(path, store, std::move(done));
}

void CloudStorage::GetDownloadUrl(const std::string& path, Handler done) {
    // The bytes are ignored, but going through Download means that an absent object gives an error
    // and not an address.
    const auto address = [this, path](const std::string&) {
        return "file://" + _around.Files.FullPath(std::string(kStorageFolder) + path);
    };
    Download(path, address, std::move(done));
}

void CloudStorage::Put(const std::string& path, std::string_view bytes) {
    _around.Files.Write(std::string(kStorageFolder) + path, bytes);
}

}  // namespace orbika::platform
