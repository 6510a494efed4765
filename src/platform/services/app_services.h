#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/services/surroundings.h"

namespace orbika::platform {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
std::string_view NameOf(DependencyStatus status);

// The service that hosts remote config, cloud storage and analytics: its readiness and who is using it.
class AppServices {
public:
    explicit AppServices(const Surroundings& around) : _around(around) {}

    void CheckDependencies(std::function<void(DependencyStatus)> done);
    // Gives nothing on failure.
    void FetchInstallationId(std::function<void(std::optional<std::string>)> done);
    const std::string& StorageBucket() const { return Script.StorageBucket; }
    const std::optional<std::string>& SignedInUserId() const { return Script.SignedInUserId; }

    struct {
        double DelaySeconds = 0;
        DependencyStatus Dependencies = DependencyStatus::Available;
        bool InstallationIdFails = false;
        std::string StorageBucket = "orbika";
        std::optional<std::string> SignedInUserId;
    } Script;

private:
    Surroundings _around;
};

enum class FetchOutcome { Completed, Failed, Cancelled };

// Values by key, fetched from the JSON object in remote_config.json in the data folder. A member that is not a text
// reads as its JSON. Fetched values count only once they are activated, and then hide the defaults.
class RemoteConfig {
public:
    using Values = std::map<std::string, std::string>;

    explicit RemoteConfig(const Surroundings& around) : _around(around) {}

    // Fails while the device is offline.
    void Fetch(std::function<void(FetchOutcome, const std::string& error)> done);
    // Within this time of a good fetch, another one completes without reading anything.
    void SetMinimumFetchInterval(double seconds) { _minimumFetchInterval = seconds; }
    void SetDefaults(const Values& defaults);
    void Activate() { _active = _fetched; }

    // An unknown key, or a value of another form, reads as empty, zero or false.
    std::string GetString(const std::string& key) const;
    std::int64_t GetInteger(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    bool GetBool(const std::string& key) const;

    struct {
        double DelaySeconds = 0;
        FetchOutcome Outcome = FetchOutcome::Completed;
        // Served on top of the file's.
        Values Served;
    } Script;

private:
    Values ReadServed() const;

    Surroundings _around;
    Values _defaults;
    Values _fetched;
    Values _active;
    std::optional<double> _fetchedAt;
    double _minimumFetchInterval = 12 * 60 * 60;
};

// The objects in the folder cloud_storage/ of the data folder, which no reference can leave.
class CloudStorage {
public:
    // The value is empty when there is an error.
    struct Result {
        std::string Value;
        std::optional<std::string> Error;
    };
    using Handler = std::function<void(const Result&)>;

    explicit CloudStorage(const Surroundings& around) : _around(around) {}

    // The path of the object that a text names, or nothing when it names none. The text is a path, or an address
    // (gs, http or https) whose host stands for the bucket. A query is dropped.
    static std::optional<std::string> PathOf(std::string_view reference);

    // All fail while the device is offline. The destination is a path in the data folder.
    void GetBytes(const std::string& path, Handler done);
    void GetFile(const std::string& path, const std::string& destination, Handler done);
    void GetDownloadUrl(const std::string& path, Handler done);

    // Stores an object, as a tester does by copying a file into the folder.
    void Put(const std::string& path, std::string_view bytes);

    struct {
        double DelaySeconds = 0;
    } Script;

private:
    void Download(const std::string& path, std::function<std::string(std::string bytes)> toValue, Handler done);

    Surroundings _around;
};

}  // namespace orbika::platform
