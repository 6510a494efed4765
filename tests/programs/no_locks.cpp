// A file system that cannot lock, as a network share without its lock service: every lock that the program asks for,
// by flock, lockf or fcntl, fails with ENOLCK. The checks of tests/programs load it before a game with LD_PRELOAD.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace {

bool IsLock(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_GETLK || command == F_OFD_SETLK ||
           command == F_OFD_SETLKW || command == F_OFD_GETLK;
}

int Refused() {
    errno = ENOLCK;
    return -1;
}

using Fcntl = int (*)(int, int, ...);

int Forwarded(const char* name, int file, int command, va_list arguments) {
    static const auto real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, name));
    void* argument = va_arg(arguments, void*);
    return real(file, command, argument);
}

}  // namespace

extern "C" {

int flock(int /*file*/, int /*operation*/) { return Refused(); }

int lockf(int /*file*/, int /*command*/, off_t /*length*/) { return Refused(); }

int lockf64(int /*file*/, int /*command*/, off_t /*length*/) { return Refused(); }

int fcntl(int file, int command, ...) {
    if (IsLock(command)) return Refused();
    va_list arguments;
    va_start(arguments, command);
    const int result = Forwarded("fcntl", file, command, arguments);
    va_end(arguments);
    return result;
}

int fcntl64(int file, int command, ...) {
    if (IsLock(command)) return Refused();
    va_list arguments;
    va_start(arguments, command);
    const int result = Forwarded("fcntl64", file, command, arguments);
    va_end(arguments);
    return result;
}
}
