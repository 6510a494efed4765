# Everything here comes from the Debian packages in tools/packages.txt.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PLATFORM_LIBS REQUIRED IMPORTED_TARGET fmt sdl2 libcrypto libcurl libzip libnotify x11)
pkg_check_modules(ENGINE_LIBS REQUIRED IMPORTED_TARGET SDL2_image glesv2 freetype2 harfbuzz fribidi)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

foreach(name Recast Detour)
  find_library(${name}_LIBRARY ${name} REQUIRED)
  add_library(RecastNavigation::${name} UNKNOWN IMPORTED)
  set_target_properties(RecastNavigation::${name} PROPERTIES IMPORTED_LOCATION ${${name}_LIBRARY})
endforeach()
