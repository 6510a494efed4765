#pragma once

#include <unistd.h>

#include <utility>

namespace orbika::platform {

// Owns an open file or socket. A negative number, as a failed system call gives, is none.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : _number(number) {}
    Descriptor(Descriptor&& other) noexcept : _number(std::exchange(other._number, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(_number, other._number);
        return *this;
    }
    ~Descriptor() {
        if (_number >= 0) close(_number);
    }

    explicit operator bool() const { return _number >= 0; }
    int Get() const { return _number; }

private:
    int _number;
};

}  // namespace orbika::platform
