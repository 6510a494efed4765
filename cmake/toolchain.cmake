# Compiler and linker settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_CXX_FLAGS_DEBUG "-g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "")

# The frame's time is spent in the engine, the build's time in the features: each gets the optimisation it repays.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(ORBIKA_OPTIMISE_base -O2)
  set(ORBIKA_OPTIMISE_game -O1)
else()
  set(ORBIKA_OPTIMISE_base -Og)
  set(ORBIKA_OPTIMISE_game -O0)
endif()
set(ORBIKA_OPTIMISE_test -O0)

# Warnings are policed by g++; clang only builds the fuzz targets, whose instrumentation it alone has.
set(ORBIKA_GNU $<CXX_COMPILER_ID:GNU>)
# Saved amounts and prices must come out the same on every machine, so no fused multiply-add.
add_compile_options(-ffp-contract=off -pipe -Wall -Wextra $<${ORBIKA_GNU}:-Werror> -Wno-missing-field-initializers)
# g++ 12 raises these inside the standard library's own strings and optionals.
add_compile_options("$<${ORBIKA_GNU}:-Wno-restrict;-Wno-maybe-uninitialized;-Wno-stringop-overflow;-Wno-stringop-overread>")
# In a batch every source is an included file, which this warning takes for a header.
add_compile_options($<${ORBIKA_GNU}:-Wno-subobject-linkage>)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL FMT_SHARED)
include_directories(${PROJECT_SOURCE_DIR}/src)

if(ORBIKA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every object may end up in the shared library, and the precompiled headers must be built as what uses them is.
if(ORBIKA_SHARED_GAME)
  add_compile_options(-fPIC)
endif()

# libFuzzer instruments everything that a fuzz target links; each target brings its own main (tests/fuzz/main.cpp).
if(ORBIKA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} --print-runtime-dir OUTPUT_VARIABLE runtime_dir
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ORBIKA_FUZZ_DRIVER ${runtime_dir}/libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a)
endif()

# Every compile goes through cmake/compile_launcher.sh, which dates an object to the compile's start where a file that
# it was compiled from changed while the compiler ran, so that the next build compiles it again. Checkouts share one
# compiler cache, which for that reason takes no object of a file whose mtime or ctime is after the compile began:
# stored, it would be handed back for the file as it is now, to every checkout.
set(CMAKE_CXX_COMPILER_LAUNCHER sh ${PROJECT_SOURCE_DIR}/cmake/compile_launcher.sh)
find_program(CCACHE ccache)
if(CCACHE)
  list(APPEND CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
       CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_DEPEND=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Thin archives only point at their objects, which saves copying them after every edit.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
