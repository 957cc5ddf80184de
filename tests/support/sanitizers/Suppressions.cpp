/// libzip converts dates with mktime, which guards the time zone with a lock that the thread sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libzip.so\n";
}
