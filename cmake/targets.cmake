# How a folder becomes a target. Sources are found by looking, so adding a file needs no change here.

# Three precompiled headers: `base` for the platform and the engine, `game` for features, `test` for tests.
set(standard_headers
  <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <functional> <limits> <map> <memory> <optional> <set>
  <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(ORBIKA_HEADERS_base ${standard_headers} <filesystem>)
set(ORBIKA_HEADERS_game ${standard_headers})
set(ORBIKA_HEADERS_test ${standard_headers} <filesystem> <gtest/gtest.h> <gmock/gmock.h>)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch.cpp CONTENT "")
foreach(kind base game test)
  add_library(pch_${kind} OBJECT ${CMAKE_BINARY_DIR}/pch.cpp)
  target_precompile_headers(pch_${kind} PRIVATE ${ORBIKA_HEADERS_${kind}})
  target_compile_options(pch_${kind} PRIVATE ${ORBIKA_OPTIMISE_${kind}} -pthread)
endforeach()
target_link_libraries(pch_test PRIVATE GTest::gmock_main)

# Gives a target the sources under a folder. The sources of each sub-folder are compiled as one batch, so names in
# unnamed namespaces must differ between the files of a folder.
function(orbika_sources target folder pch)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(groups "")
  foreach(source IN LISTS sources)
    get_filename_component(directory ${source} DIRECTORY)
    file(RELATIVE_PATH group ${PROJECT_SOURCE_DIR} ${directory})
    string(REPLACE "/" "_" group ${group})
    list(APPEND groups ${group})
    # Unlike CMake's own batches these hold no absolute path, so that checkouts can share one compiler cache.
    file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR}/batches ${source})
    string(APPEND batch_${group} "#include \"${relative}\"\n")
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group IN LISTS groups)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/batches/${group}.cpp CONTENT "${batch_${group}}")
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/batches/${group}.cpp)
  endforeach()
  target_precompile_headers(${target} REUSE_FROM pch_${pch})
  target_compile_options(${target} PRIVATE ${ORBIKA_OPTIMISE_${pch}} -pthread)
endfunction()

function(orbika_has_sources result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(LENGTH sources count)
  set(${result} ${count} PARENT_SCOPE)
endfunction()

# What every executable of the sanitize build gives its sanitizers; tools/sanitize/default_options.cpp says why.
function(orbika_sanitizer_defaults target)
  if(ORBIKA_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/sanitize/default_options.cpp)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tools/sanitize/default_options.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# The libraries of src/ are static, so that the game is one file. Where ORBIKA_SHARED_GAME is on, they are compiled as
# <name>_objects and all go into one shared library, liborbika_game.so, and <name> only names it: otherwise each of the
# thirty programs and tests that link the game would carry a copy of all of it, which under the sanitizers and without
# optimisation is some 600 MB apiece.
if(ORBIKA_SHARED_GAME)
  add_library(orbika_game SHARED ${CMAKE_BINARY_DIR}/pch.cpp)
  set_target_properties(orbika_game PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# The library of src/<name>; DEFINE gives its own sources definitions.
function(orbika_library name)
  cmake_parse_arguments(ARG "" "PCH" "LINK;DEFINE" ${ARGN})
  orbika_has_sources(found src/${name})
  if(NOT found)
    return()
  endif()
  if(ORBIKA_SHARED_GAME)
    # Their sources compile against each other's objects; linking `engine` itself would make the library its own
    # dependency.
    list(TRANSFORM ARG_LINK REPLACE "^(platform|engine)$" "\\1_objects")
    add_library(${name}_objects OBJECT)
    orbika_sources(${name}_objects src/${name} ${ARG_PCH})
    target_link_libraries(${name}_objects PRIVATE ${ARG_LINK})
    target_compile_definitions(${name}_objects PRIVATE ${ARG_DEFINE})
    # What the sources use from outside, the programs that include their headers use too, as they did from the static
    # libraries.
    set(outside ${ARG_LINK})
    list(FILTER outside EXCLUDE REGEX "_objects$")
    target_link_libraries(orbika_game PRIVATE ${name}_objects PUBLIC ${outside})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE orbika_game)
  else()
    add_library(${name} STATIC)
    orbika_sources(${name} src/${name} ${ARG_PCH})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINE})
  endif()
endfunction()

# Fixtures that all test executables share.
function(orbika_test_support)
  add_library(test_support STATIC)
  orbika_sources(test_support tests/support test)
  target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_support PUBLIC engine GTest::gmock_main PRIVATE PkgConfig::HTTPLIB)
endfunction()

# The executable <name>_tests, from tests/<name>.
function(orbika_tests name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  orbika_has_sources(found tests/${name})
  if(found)
    add_executable(${name}_tests)
    orbika_sources(${name}_tests tests/${name} test)
    target_link_libraries(${name}_tests PRIVATE test_support ${ARG_LINK})
    orbika_sanitizer_defaults(${name}_tests)
    # The game's own tests boot whole games and take minutes under the sanitizers, so they run as shards, each a test
    # of its own, that run side by side and each keep well within the limit; so do the platform's, whose tests of the
    # files fail, kill and cut each call of a landing in turn, the station's, many of which grow a whole station, the
    # expeditions', most of which boot a whole game, the crew's, whose tests of the saves grow whole crews, and the
    # missions', the meta features' and the resources', whose tests of the saves and the published configs boot whole
    # games. The game's tables of clock moves play days in quarter hours, a row taking up to two minutes under the
    # sanitizers and the heaviest rows recurring at the same places of their tables, so its shards are many and short:
    # wherever tests added before them move the rows, no shard gathers enough of the heaviest to near the limit.
    # The tests that go through every call or every moment, the platform's and the game's of a wipe through a link, take
    # a minute or more each under the sanitizers: they are shards of their own, so that no two of the heaviest fall into
    # one shard by their places.
    set(shards 1)
    set(sweeps "")
    set(sweep_shards 0)
    if(name STREQUAL "app")
      set(shards 120)
      set(sweeps "*WhereverTheDiskFailsOrThePowerIsCut*")
      set(sweep_shards 2)
    elseif(name STREQUAL "platform")
      set(shards 3)
      set(sweeps "*AtAnyCall*:*AtAnyMoment*")
      set(sweep_shards 6)
    elseif(name STREQUAL "station")
      set(shards 8)
    elseif(name STREQUAL "expeditions" OR name STREQUAL "crew" OR name STREQUAL "missions")
      set(shards 3)
    elseif(name STREQUAL "meta" OR name STREQUAL "resources")
      set(shards 2)
    endif()
    # The limit that a run is held to; the run is told it, and names the test that it is in before it comes.
    set(limit 600)
    set(groups rest)
    if(sweep_shards GREATER 0)
      list(APPEND groups sweeps)
    endif()
    foreach(group ${groups})
      if(group STREQUAL "rest")
        set(count ${shards})
        set(prefix ${name})
        set(filter "")
        if(sweeps)
          set(filter "-${sweeps}")
        endif()
      else()
        set(count ${sweep_shards})
        set(prefix ${name}.sweep)
        set(filter "${sweeps}")
      endif()
      math(EXPR last "${count} - 1")
      foreach(shard RANGE ${last})
        set(test ${prefix})
        if(count GREATER 1)
          set(test ${prefix}.${shard})
        endif()
        set(command ${name}_tests --gtest_brief=1)
        if(filter)
          list(APPEND command "--gtest_filter=${filter}")
        endif()
        add_test(NAME ${test} COMMAND ${command} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(
          ${test} PROPERTIES TIMEOUT ${limit} ENVIRONMENT
          "SDL_VIDEODRIVER=offscreen;GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard};ORBIKA_TEST_SECONDS=${limit}")
      endforeach()
    endforeach()
  endif()
endfunction()

# A program, from its main.cpp and the other sources of a folder. The main is compiled apart: the options library is
# slow to compile, and nothing else that it includes changes often.
function(orbika_program name)
  cmake_parse_arguments(ARG "" "MAIN;FOLDER" "LINK" ${ARGN})
  add_executable(${name} ${ARG_MAIN})
  if(ARG_MAIN)
    set_source_files_properties(${ARG_MAIN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS -O0)
  endif()
  if(ARG_FOLDER)
    orbika_sources(${name} ${ARG_FOLDER} base)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  orbika_sanitizer_defaults(${name})
endfunction()

# The test scenario.<name> for each tests/scenarios/<name>.play. Its shots go to shots/<name>/ in the build.
function(orbika_scenarios)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/*.play)
  foreach(script IN LISTS scripts)
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME scenario.${name}
             COMMAND orbika-drive --shots ${PROJECT_BINARY_DIR}/shots/${name} tests/scenarios/${name}.play
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(scenario.${name} PROPERTIES TIMEOUT 900)
  endforeach()
endfunction()

# The fuzz target fuzz_<name>, from tests/fuzz/<name>.cpp and the sources of the game that it reads bytes with. In a
# fuzz build it is a libFuzzer program; otherwise it plays its seeds and the findings kept in tests/fuzz/<name>/ as the
# test fuzz.<name>, which is how a mended finding stays mended.
function(orbika_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  # The shared library already holds those sources.
  if(ORBIKA_SHARED_GAME)
    set(ARG_SOURCES "")
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
  add_executable(fuzz_${name} tests/fuzz/${name}.cpp tests/fuzz/main.cpp ${ARG_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(fuzz_${name} PRIVATE ${ORBIKA_OPTIMISE_base} -pthread)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINK})
  orbika_sanitizer_defaults(fuzz_${name})
  if(NOT TARGET fuzz_targets)
    add_custom_target(fuzz_targets)
  endif()
  add_dependencies(fuzz_targets fuzz_${name})
  if(ORBIKA_FUZZ)
    target_compile_definitions(fuzz_${name} PRIVATE ORBIKA_FUZZ)
    target_link_libraries(fuzz_${name} PRIVATE ${ORBIKA_FUZZ_DRIVER})
  else()
    add_test(NAME fuzz.${name} COMMAND fuzz_${name} tests/fuzz/${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
