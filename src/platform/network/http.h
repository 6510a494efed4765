#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbika::platform {

// One field of a multipart form. With a file name it is sent as a file.
struct FormField {
    std::string Name;
    std::string Bytes;
    std::string FileName;
    std::string ContentType;
};

// A GET, or a POST when it has a form or a body. Only http and https addresses are served, and a redirect is never
// followed: it is the answer, and a failed one, so the game reaches no host that its settings do not name.
struct HttpRequest {
    std::string Url;
    std::vector<FormField> Form;
    std::optional<std::string> Body;
    std::vector<std::pair<std::string, std::string>> Headers;
    double TimeoutSeconds = 15;
    // A longer answer is given up on as soon as it passes this, and fails.
    std::size_t MaxBodyBytes = std::size_t{64} << 20;
    // Without it the answer ends with its status and headers, and its body, however long, is not read.
    bool KeepsBody = true;
};

struct HttpResponse {
    // Zero when no answer came.
    int Status = 0;
    std::string Body;
    // Empty on success; otherwise why no answer came, or the error status. It never quotes the address's query.
    std::string Error;
    // The "Date" header, when there is one that can be read.
    std::optional<std::int64_t> DateUtcTicks;

    bool Succeeded() const { return Status >= 200 && Status < 300; }
};

using HttpHandler = std::function<void(const HttpResponse&)>;

}  // namespace orbika::platform
