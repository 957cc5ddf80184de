/// Libraries built without the thread sanitizer, whose own locks it cannot see:
/// - libzip converts dates with mktime, which guards the time zone with a lock;
/// - the tests' web server shares buffers among its worker threads under locks of its own.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libzip.so\n"
           "called_from_lib:libcpp-httplib.so\n";
}
