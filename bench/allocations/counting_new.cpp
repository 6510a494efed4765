// In a folder of its own so that it is compiled apart: inlined into a caller, these look mismatched to the compiler.
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
thread_local std::int64_t allocationCount = 0;
}

namespace orbika::bench {
std::int64_t AllocationCount() { return allocationCount; }
}  // namespace orbika::bench

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
