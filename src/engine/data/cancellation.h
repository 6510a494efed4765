#pragma once

#include <memory>

namespace orbika {

// Tells an operation whether its answer is still wanted. A default token is never cancelled.
class CancellationToken {
public:
    bool IsCancelled() const { return _cancelled && *_cancelled; }

private:
    friend class CancellationSource;

    std::shared_ptr<bool> _cancelled;
};

// Hands out tokens, and cancels them.
class CancellationSource {
public:
    CancellationSource() { _token._cancelled = std::make_shared<bool>(false); }

    CancellationToken Token() const { return _token; }
    void Cancel() { *_token._cancelled = true; }
    bool IsCancelled() const { return _token.IsCancelled(); }

private:
    CancellationToken _token;
};

}  // namespace orbika
