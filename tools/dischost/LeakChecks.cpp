// What a leak checker should pass over in a sanitizer build; other builds never ask.

/// The session bus library that the window system opens keeps its connection's buffers for the life of the process,
/// and has no way to free them that is safe while others may use it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
