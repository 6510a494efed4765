#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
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

// Whether the name stands for what the descriptor holds open, which no other file or folder can be given the number of
// meanwhile: 0 where it does, ESTALE where it stands for another or none, or the error that kept the name from being
// looked at. `isFollowed` looks through a symlink at the name, as a path that the player gave may be one.
inline int IsAtName(const Descriptor& held, const std::string& name, bool isFollowed) {
    struct stat own {};
    struct stat named {};
    if (!held || fstat(held.Get(), &own) != 0) return ESTALE;
    if ((isFollowed ? stat(name.c_str(), &named) : lstat(name.c_str(), &named)) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? ESTALE : errno != 0 ? errno : EIO;
    }
    return named.st_dev == own.st_dev && named.st_ino == own.st_ino ? 0 : ESTALE;
}

}  // namespace orbika::platform
