# Every target takes the sources of one folder, and says only what it uses.
include(GoogleTest)
add_custom_target(threaded_tests)
add_custom_target(fuzzers)

# dischost_library(<name> [USES <target>...] [HIDES <target>...] [FOLDERS <sub-folder>...])
# The library of the current folder. USES shows in its headers; HIDES does not.
function(dischost_library name)
    cmake_parse_arguments(ARG "" "" "USES;HIDES;FOLDERS" ${ARGN})
    list(TRANSFORM ARG_FOLDERS APPEND /*.cpp)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp ${ARG_FOLDERS})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_HIDES})
endfunction()

# dischost_test(<name> [THREADED] USES <target>...)
# The program test_<name>, from the current folder. THREADED tests also run under the thread sanitizer.
function(dischost_test name)
    cmake_parse_arguments(ARG "THREADED" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE test_support GTest::gmock_main ${ARG_USES})
    set(label serial)
    if(ARG_THREADED)
        set(label threaded)
        add_dependencies(threaded_tests test_${name})
    endif()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label})
endfunction()

# dischost_bench(<name> USES <target>...)
# The program bench_<name>, from the current folder.
function(dischost_bench name)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(bench_${name} ${sources})
    target_link_libraries(bench_${name} PRIVATE test_support benchmark::benchmark_main ${ARG_USES})
endfunction()

# dischost_fuzzer(<name> <source> USES <target>...)
# The libFuzzer program fuzz_<name>.
function(dischost_fuzzer name source)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_USES})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(dischost_add_folders)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
