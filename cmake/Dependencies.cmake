# Everything comes from the system; packages.txt names the Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Makes the target PkgConfig::<module> for each module.
function(dischost_pkg_config)
    foreach(module IN LISTS ARGN)
        pkg_check_modules(${module} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
    endforeach()
endfunction()

dischost_pkg_config(fmt freetype2 glesv2 libcrypto libcurl libzip luajit protobuf sdl2 SDL2_mixer sleef stb zlib)

if(DISCHOST_TESTS)
    find_package(GTest REQUIRED CONFIG)
    dischost_pkg_config(cpp-httplib)
endif()
if(DISCHOST_BENCH)
    find_package(benchmark REQUIRED)
endif()
