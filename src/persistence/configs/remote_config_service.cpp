/*
 * Looks a config key up in the cached records, then in the remote value or the file it points to,
 * then in the built-in defaults. Start-up loads the cache and the defaults. A finished fetch
 * registers blank defaults, activates the remote values and runs the version gate, and only then
 * is the caller told. The gate sets two switches that the lookups share: _useLocal shuts off the
 * remote values as a whole, and a record's UseLocal decides whether that cached record may answer.
 * New records with a version go to memory and disk as they are read.
 */
#include "persistence/configs/remote_config_service.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/resources/resources.h"
#include "framework/services/logging.h"
#include "persistence/api/cloud_storage.h"
#include "persistence/api/config_keys.h"
#include "persistence/configs/remote_value.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/network/network.h"

namespace orbika::persistence {
namespace {

constexpr const char* kDefaultsFolder = "DefaultConfig";
constexpr const char* kVersionKey = "version";

// A published config's text as JSON, or none for one that is null or is no JSON, which is told by the config's name, as
// every other warning of a published config is.
std::optional<Json> ParsePublished(const std::string& key, const std::string& text, framework::ILogService& log) {
    try {
        Json config = Json::Parse(text, PublishedConfigName(key));
        return config.IsNull() ? std::nullopt : std::optional<Json>(std::move(config));
    } catch (const JsonError& error) {
        log.LogWarning(fmt::format("{}; the built-in config is used", error.what()));
        return std::nullopt;
    }
}

// For texts from outside, where a value that does not convert must lead to the next source and not to the caller.
bool ConvertsTo(const std::string& key, const std::string& text, CastTarget value, framework::ILogService& log) {
    if (value.Type() == typeid(Json)) {
        const std::optional<Json> config = ParsePublished(key, text, log);
        if (config) value.Read(*config);
        return config.has_value();
    }
    try {
        return ObjectFormatter::CastInto(text, value);
    } catch (const JsonError&) {
        return false;
    }
}

// Editors leave byte order marks and zero-width spaces at the ends of files.
std::string TrimInvisibleMarks(std::string_view bytes) {
    constexpr const char32_t* kMarks = U"\uFEFF\u200B";
    std::u32string text = DecodeUtf8(bytes);
    // For a text of marks alone the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased. Marks inside the text stay.
    text.erase(text.find_last_not_of(kMarks) + 1);
    text.erase(0, text.find_first_not_of(kMarks));
    return EncodeUtf8(text);
}

// Without a version a later fetch could not tell whether the entry is still current.
bool IsCacheable(const std::optional<ConfigData>& record) { return record && record->Config && record->Version; }

}  // namespace

void RemoteConfigService::OnInjected() {
    // With versioning ignored the cache starts empty, so no record of an earlier run can answer.
    if (!_settings->IgnoreVersioning) _localConfigs = _localStorage->LoadAllConfigs();
    for (const Resources::File& file : Resources::ListFiles(kDefaultsFolder)) {
        // The pairs go first: with "\r" removed before them, their "\n" would be left behind. A
        // lone "\n" is kept.
        SetDefault(file.Name, ReplaceAll(ReplaceAll(Resources::Read(file), "\r\n", ""), "\r", ""));
    }
    // Set last, to win over a file of that name. It also puts the version key among the blanks of
    // OnFetchComplete, so that the adapter can answer for it in the gate.
    SetDefault(kVersionKey, "editor");
}

void RemoteConfigService::SetDefault(const std::string& key, Json value) {
    if (_defaults.contains(key)) _log->LogWarning("[RC] Override " + key);
    _defaults.Set(key, std::move(value));
}

void RemoteConfigService::Fetch(Callback<bool> callback) {
    _log->LogDebug("[RC] Fetch start");
    // Stored before the adapter is told, in case the fetch completes at once. A later Fetch
    // replaces it.
    _onFetched = std::move(callback);
    if (_adapter) _adapter->SetRemoteConfigCallback({this, &RemoteConfigService::OnFetchComplete});
}

void RemoteConfigService::OnFetchComplete() {
    _log->LogDebug("[RC] Fetch Complete");
    // Blank text lets a key be known though nothing is published for it; ReadStorage answers such
    // a key with the built-in config.
    OrderedMap<std::string, std::string> blanks;
    for (const std::string& key : _defaults.Keys()) blanks.Set(key, "");
    // The adapter answers only for keys that it has a default for, and most built-in configs lie outside that folder.
    for (const std::string& key : ConfigKeys::All()) blanks.Set(key, "");
    _adapter->SetDefaults(blanks);
    _adapter->ActivateRemoteConfig(nullptr, {this, &RemoteConfigService::OnActivated});
}

void RemoteConfigService::OnActivated() {
    // The gate comes first, so that whoever sees Fetched() or gets the callback already reads by
    // its decision.
    RunVersionGate();
    _fetched = true;
    _onFetched(true);
}

void RemoteConfigService::RunVersionGate() {
    const std::string remoteVersion = RemoteText(kVersionKey).value_or("");
    _log->LogDebug("[RC] Version: " + remoteVersion);
    // Values that were published for an older game than this one are not to be trusted.
    if (const std::optional<Version> own = Version::Parse(CurrentHost().Device().ApplicationVersion)) {
        // One older version among several is enough. For game 1.5.0, "1.4.2" shuts the remote
        // values off, while "1.5" counts as 1.5.0 and lets them in. A text without a version has
        // nothing to compare and lets them in too.
        _useLocal = std::ranges::any_of(FindVersions(remoteVersion), [&](Version remote) { return remote < *own; });
    }
    if (_useLocal) return _log->LogDebug("[RC] Use local, return");

    for (auto& [key, cached] : _localConfigs) {
        try {
            // A cached record stays in use only while its version matches the published one;
            // otherwise the key goes back to the remote value.
            if (const auto remote = ReadRemoteValue(RemoteText(key))) cached.UseLocal = cached.IsVersionEquals(*remote);
        } catch (const std::exception&) {
            // One key that cannot be judged keeps its entry, and must not stop the others.
        }
    }
}

std::optional<std::string> RemoteConfigService::RemoteText(const std::string& key) const {
    // Blank and not none without an adapter, because ReadStorage fails on none but takes blank
    // text to the built-in config.
    return _adapter ? _adapter->GetValue(key) : "";
}

std::optional<Json> RemoteConfigService::PublishedConfig(const std::string& key) {
    const ConfigData* cached = _localConfigs.TryGet(key);
    if (!cached || !cached->Config || !cached->UseLocal) return std::nullopt;
    _log->LogDebug("[RC] Used local cached value for " + key);
    return ParsePublished(key, *cached->Config, *_log);
}

std::optional<Json> RemoteConfigService::DefaultConfig(const std::string& key) {
    const Json* builtIn = _defaults.TryGet(key);
    return builtIn ? std::optional<Json>(*builtIn) : std::nullopt;
}

bool RemoteConfigService::ReadCached(const std::string& key, CastTarget value) {
    // Does not touch the remote value, so it can answer before a fetch has ended.
    return ReadFromCache(key, value) || ReadDefault(key, value);
}

bool RemoteConfigService::Read(const std::string& key, CastTarget value) {
    if (ReadFromCache(key, value)) return true;
    const std::optional<std::string> remote = RemoteText(key);
    if (!remote || _useLocal) return ReadDefault(key, value);

    const std::optional<ConfigData> record = ReadRemoteValue(remote);
    // A text that is no wrapped record, such as "5" or {"speed": 5}, has no Config and is
    // converted whole.
    if (!ObjectFormatter::CastInto(record && record->Config ? *record->Config : *remote, value)) return false;
    // Only a text that converted is cached. The check is also false for an empty record, which
    // makes the dereference valid.
    if (IsLocalConfigDifferent(key, record)) CacheToLocalConfig(key, *record);
    return true;
}

bool RemoteConfigService::TryRead(const std::string& key, CastTarget value) {
    try {
        return Read(key, value);
    } catch (const std::exception& error) {
        _log->LogError(fmt::format("[RC] Retrieving config value of {} is failed.\n{}", key, error.what()));
        return false;
    }
}

// The value is written when the answer comes, perhaps long after this call has returned, so its
// target must live until done runs.
void RemoteConfigService::ReadStorage(const std::string& key, CastTarget value, std::function<void(bool)> done) {
    if (ReadFromCache(key, value)) return done(true);
    const std::optional<std::string> remote = RemoteText(key);
    if (!remote) {
        _log->LogWarning("Get value is empty, key: " + key);
        return done(false);
    }

    const std::optional<ConfigData> record = ReadRemoteValue(remote);
    const std::string& payload = record && record->Config ? *record->Config : *remote;
    // Offline, no download is tried, which spares the wait for its timeout.
    if (_useLocal || IsBlank(payload) || !CurrentHost().Network().IsOnline()) return done(ReadDefault(key, value));

    // Shared with the callback, which may run after this method has ended. It keeps the catch
    // below from calling done a second time.
    const auto answered = std::make_shared<bool>(false);
    const auto onBytes = [this, key, record, value, done, answered](const std::string& bytes) {
        *answered = true;
        // A timeout arrives here as empty bytes, fails in ReadDownload and so ends at the built-in
        // config.
        done(ReadDownload(key, record, bytes, value) || ReadDefault(key, value));
    };
    try {
        _cloudStorage->GetBytesAsync(ReferenceOf(payload, record), {this, onBytes});
    } catch (const std::exception&) {
        // After an answer, the failure is the caller's own.
        if (*answered) throw;
        done(ReadDefault(key, value));
    }
}

bool RemoteConfigService::ReadFromCache(const std::string& key, CastTarget value) const {
    const ConfigData* cached = _localConfigs.TryGet(key);
    if (!cached || !cached->Config || !cached->UseLocal) return false;
    _log->LogDebug("[RC] Used local cached value for " + key);
    // A damaged entry gives false, and the callers move on to their next source.
    return ConvertsTo(key, *cached->Config, value, *_log);
}

bool RemoteConfigService::ReadDefault(const std::string& key, CastTarget value) const {
    const Json* builtIn = _defaults.TryGet(key);
    return builtIn && ObjectFormatter::CastInto(*builtIn, value);
}

std::string RemoteConfigService::ReferenceOf(const std::string& payload,
                                             const std::optional<ConfigData>& record) const {
    if (_cloudStorage->UriIsFullPath(payload) || !record) return payload;
    // With environment "live", the version "1.2.0" used in the path, payload "shop.json" and
    // revision 7, the result is "live/1.2.0/shop.json?version=7".
    std::string reference = (record->Environment.empty() ? _settings->CurrentStoragePath : record->Environment) + "/";
    if (_settings->UseVersionAsPath) reference += record->Version.value_or("") + "/";
    reference += payload;
    if (record->StorageConfigVersion) reference += fmt::format("?version={}", *record->StorageConfigVersion);
    return reference;
}

bool RemoteConfigService::ReadDownload(const std::string& key, const std::optional<ConfigData>& record,
                                       const std::string& bytes, CastTarget value) {
    if (bytes.empty()) {
        _log->LogError("[RC] GetStorage return null bytes with key: " + key);
        return false;
    }
    const std::string text = TrimInvisibleMarks(bytes);
    // Checked before the caching, so that a download which does not convert cannot replace an
    // entry.
    if (!ConvertsTo(key, text, value, *_log)) return false;

    // The cache could not answer, so even an entry of the same version, which must be damaged, is replaced.
    if (IsCacheable(record)) {
        // The record's Config still holds the file's name; the cached copy must hold the file's
        // text, which later lookups convert.
        ConfigData downloaded = *record;
        downloaded.Config = text;
        CacheToLocalConfig(key, downloaded);
    }
    return true;
}

bool RemoteConfigService::IsLocalConfigDifferent(const std::string& key,
                                                 const std::optional<ConfigData>& record) const {
    const ConfigData* cached = _localConfigs.TryGet(key);
    return IsCacheable(record) && (!cached || !cached->IsVersionEquals(*record));
}

void RemoteConfigService::CacheToLocalConfig(const std::string& key, const ConfigData& record) {
    // Memory changes at once, so lookups in this run do not wait for the disk.
    _localConfigs.Set(key, record);
    _localStorage->SaveConfigAsync(key, record, nullptr);
}

}  // namespace orbika::persistence
