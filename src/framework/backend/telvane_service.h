/*
 * Defines the interface for requests to the backend and an implementation that sends none. Results
 * arrive through callbacks, in two styles that callers must tell apart: some requests call back
 * even on failure, others may never call back. NullTelvaneService keeps to that split by failing
 * the first kind at once and only calling PrintDebugWarning for the second. It holds no state of
 * its own, so LoadSettings changes nothing about its later answers.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/data/ordered_map.h"
#include "engine/records/json.h"
#include "framework/services/null_object.h"

namespace orbika::framework {

// Web requests to the studio's backend. Bytes travel in strings.
class ITelvaneService {
public:
    using TextMap = OrderedMap<std::string, std::string>;
    // Whether the request succeeded, and the text of the response.
    using Answer = Callback<bool, std::string>;

    virtual ~ITelvaneService() = default;

    // Settings
    virtual std::string TelvaneLink() const = 0;
    virtual std::string TelvaneApiKey() const = 0;
    virtual std::string TelvaneApiSecretKey() const = 0;
    // The query of player-save requests, so their addresses must never be logged.
    virtual std::string TelvaneWebAuthKey() const = 0;
    // NullTelvaneService gives false, which lets a caller skip the requests that would go
    // unanswered.
    virtual bool IsAvailable() const = 0;
    virtual void LoadSettings() = 0;

    // The full address of a path
    virtual std::optional<std::string> CombineToUrl(const std::string& uri) = 0;
    // Reports success through the return value and the address through result, where CombineToUrl
    // puts both into one optional.
    virtual bool TryCombineToUrl(const std::string& uri, std::string& result) = 0;

    // Requests that are always answered. No bytes means failure.
    virtual void SendGetRequest(const std::string& url, Answer onDone) = 0;
    virtual void TrySendPostRequestAsync(const std::string& url, const std::string& fieldName,
                                         const std::string& binaryData, const std::string& fileName,
                                         const std::string& mimeType, Answer onDone) = 0;
    // Has no success flag, unlike the calls that take an Answer, so an empty string is the only
    // sign of failure.
    virtual void GetDataFromUrlAsync(const std::string& url, Callback<std::string> onDone) = 0;

    // Requests that go unanswered while there is no backend
    virtual void SendGetRequest(const std::string& url, Callback<std::string> onSuccess, Callback<> onFailed) = 0;
    // Overall success and failure have separate callbacks. As neither needs to come, a caller must
    // not hold up its own progress until one does.
    virtual void SendMultipleGetRequests(const TextMap& urls, Callback<TextMap> onSuccess,
                                         Callback<std::string> onFailed) = 0;
    virtual void SendPostRequest(const std::string& url, const Json& body, const TextMap& headers,
                                 Callback<bool> onSend) = 0;
    virtual void SendPutRequest(const std::string& url, const Json& body, const TextMap& headers,
                                Callback<bool> onSend) = 0;
};

// What the game runs with: no request leaves the device.
class NullTelvaneService : public NullObject, public ITelvaneService {
public:
    std::string TelvaneLink() const override { return {}; }
    std::string TelvaneApiKey() const override { return {}; }
    std::string TelvaneApiSecretKey() const override { return {}; }
    std::string TelvaneWebAuthKey() const override { return {}; }
    bool IsAvailable() const override { return false; }
    void LoadSettings() override { PrintDebugWarning(); }

    std::optional<std::string> CombineToUrl(const std::string&) override {
        return Neutral<std::optional<std::string>>();
    }
    bool TryCombineToUrl(const std::string&, std::string& result) override {
        // Clears whatever the caller had in the variable, so an address from an earlier call
        // cannot be mistaken for the result of this one.
        result.clear();
        return Neutral<bool>();
    }

    // The callback runs inside this call, before it returns. Callers must have their own state
    // ready beforehand and must not count on a later frame.
    void SendGetRequest(const std::string&, Answer onDone) override { onDone(false, Neutral<std::string>()); }
    void TrySendPostRequestAsync(const std::string&, const std::string&, const std::string&, const std::string&,
                                 const std::string&, Answer onDone) override {
        onDone(false, Neutral<std::string>());
    }
    // Also answered before the call returns, with a neutral string in place of the data.
    void GetDataFromUrlAsync(const std::string&, Callback<std::string> onDone) override {
        onDone(Neutral<std::string>());
    }

    // This overload differs from the one above by its separate callbacks, and here neither is
    // invoked, not even onFailed. Code that has to continue after a failure should use the Answer
    // form.
    void SendGetRequest(const std::string&, Callback<std::string>, Callback<>) override { PrintDebugWarning(); }
    void SendMultipleGetRequests(const TextMap&, Callback<TextMap>, Callback<std::string>) override {
        PrintDebugWarning();
    }
    // onSend is dropped without a call, so the caller learns nothing about the outcome; the same
    // holds for SendPutRequest.
    void SendPostRequest(const std::string&, const Json&, const TextMap&, Callback<bool>) override {
        PrintDebugWarning();
    }
    void SendPutRequest(const std::string&, const Json&, const TextMap&, Callback<bool>) override {
        PrintDebugWarning();
    }
};

}  // namespace orbika::framework
