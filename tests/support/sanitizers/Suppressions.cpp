/// Libraries built without the thread sanitizer, whose own locks it cannot see:
/// - libzip converts dates with mktime, which guards the time zone with a lock;
/// - the tests' web server shares buffers among its worker threads under locks of its own.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libzip.so\n"
           "called_from_lib:libcpp-httplib.so\n";
}

/// GCC 12's runtime finds the blocks of dynamic thread-local storage by a guess at the C library's layout, which now
/// and then takes a block of the GL driver's threads for a range at a wild address, and the leak checker then
/// crashes at exit. Without that record the checker still scans the stacks and the static thread-local storage.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
