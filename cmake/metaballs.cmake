# Shared build settings and helpers for every target of the project.

add_compile_options(-Wall -Wextra -Wpedantic)

# Who holds the copyright, as the licence says and the packages and the Windows version block
# repeat it.
set(METABALLS_AUTHORS "the metaballs authors")
set(METABALLS_COPYRIGHT_YEARS 2026)
set(METABALLS_COPYRIGHT "Copyright (c) ${METABALLS_COPYRIGHT_YEARS} ${METABALLS_AUTHORS}")

if(NOT WIN32)
  # Release builds are hardened as Debian builds its own packages.
  add_compile_definitions($<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
  add_compile_options($<$<CONFIG:Release>:-fstack-protector-strong>)
  add_link_options($<$<CONFIG:Release>:LINKER:-z,relro,-z,now>)
endif()

if(METABALLS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(METABALLS_FUZZ)
  # Coverage feedback from every library, not only from the fuzzer's own source.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WIN32)
  # Nothing beyond the system's own DLLs: the .scr is copied into a folder and run as it is.
  add_link_options(-static)
endif()
if(BUILD_TESTING)
  if(CMAKE_CROSSCOMPILING)
    # Debian ships GoogleTest built for the host only; its sources build for MinGW and arm64 too.
    set(METABALLS_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${METABALLS_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)  # makes GTest::gtest
  else()
    find_package(GTest REQUIRED)
  endif()
  include(GoogleTest)
  # Cross-built tests are listed when ctest runs them, under the emulator, not while building.
  if(CMAKE_CROSSCOMPILING)
    set(METABALLS_TEST_DISCOVERY PRE_TEST)
  else()
    set(METABALLS_TEST_DISCOVERY POST_BUILD)
  endif()
endif()

# metaballs_add_unit_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable whose cases are registered with CTest under the label "unit".
function(metaballs_add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # Value-parameterised cases are listed by their own names, not by their printed values.
  gtest_discover_tests(${name} PROPERTIES LABELS unit DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE ${METABALLS_TEST_DISCOVERY} NO_PRETTY_VALUES)
endfunction()

# metaballs_add_fuzzer(NAME SOURCES a.cpp LIBS lib1)
# A libFuzzer target, built only with METABALLS_FUZZ, registered with CTest under the label "fuzz"
# for a short bounded run.
function(metaballs_add_fuzzer name)
  if(NOT METABALLS_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(seconds $ENV{METABALLS_FUZZ_SECONDS})
  if(NOT seconds)
    set(seconds 20)
  endif()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${seconds} -rss_limit_mb=2048)
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
