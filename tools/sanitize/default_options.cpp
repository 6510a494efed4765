// Built into every program and test of the sanitize build.
//
// The address sanitizer's runtime of this toolchain follows each block of dynamic thread-local storage, the storage of
// a library loaded at run time such as the software GL driver's code generator, so that its leak check can scan it.
// It knows the block's bounds only from the layouts of old C libraries: on ours it finds them in none, and scans
// nothing, unless the block starts 16 bytes past a page, where it takes the 16 bytes before it for the C library's
// header. There lies the allocator's own header of the block, and the bounds it reads from that are garbage, so the
// leak check at exit faults on them and fails a program that leaked nothing. Where a block falls moves with every
// allocation before it, down to the length of the paths that a build was made from, so any change can bring it.
//
// Following these blocks is switched off here, and nothing else of the leak check: on our C library every range it
// followed was empty or garbage, so the check scans all that it scanned before.
extern "C" __attribute__((visibility("default"), used, no_sanitize("address", "undefined"))) const char*
__asan_default_options() {
    return "intercept_tls_get_addr=0";
}
