// What a leak checker should pass over in a sanitizer build; other builds never ask.

/// The session bus library that the window system opens keeps its connection's buffers for the life of the process,
/// and has no way to free them that is safe while others may use it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

/// GCC 12's runtime finds the blocks of dynamic thread-local storage by a guess at the C library's layout, which now
/// and then takes a block of the GL driver's threads for a range at a wild address, and the leak checker then
/// crashes at exit. Without that record the checker still scans the stacks and the static thread-local storage.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
