# Precompiled headers: the standard library and third-party headers that most
# files include are parsed once per kind of target instead of once per file.
# A precompiled header is valid only under the flags it was made with, so each
# kind has its own: the platform's shared layers (default visibility), the
# foundation and the system libraries (hidden visibility) and the test
# programs (position-independent executables, with GoogleTest). Only outside
# headers go in, so no file sees more of the tree than it includes.

set(ovt_precompiled_std
  <algorithm> <array> <atomic> <charconv> <chrono> <cstddef> <cstdint> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <string> <string_view> <thread>
  <unordered_map> <utility> <vector>)

# ovt_precompile_like(<target> <holder> [PROPERTIES <name value...>]
#                     [OPTIONS <flags...>] [LIBS <targets...>] HEADERS <headers...>)
# The target uses <holder>'s precompiled header, made on first use from
# HEADERS; the holder's PROPERTIES, OPTIONS and LIBS give it the flags of
# every target that uses it.
function(ovt_precompile_like target holder)
  cmake_parse_arguments(ARG "" "" "PROPERTIES;OPTIONS;LIBS;HEADERS" ${ARGN})
  if(NOT TARGET ${holder})
    add_library(${holder} OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled.cpp)
    if(ARG_PROPERTIES)
      set_target_properties(${holder} PROPERTIES ${ARG_PROPERTIES})
    endif()
    target_compile_options(${holder} PRIVATE ${ARG_OPTIONS})
    target_link_libraries(${holder} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${holder} PRIVATE ${ARG_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# ovt_precompile_library(<target>)
# The foundation and a system library's object set (hidden visibility): the
# standard library and fmt.
function(ovt_precompile_library target)
  ovt_precompile_like(${target} ovt_library_precompiled
    PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBS fmt::fmt
    HEADERS ${ovt_precompiled_std} <fmt/format.h>)
endfunction()

# ovt_precompile_platform(<target>)
# A shared layer of the platform: the standard library (not every layer links
# fmt, whose header differs by it).
function(ovt_precompile_platform target)
  ovt_precompile_like(${target} ovt_platform_precompiled
    PROPERTIES CXX_VISIBILITY_PRESET default
    HEADERS ${ovt_precompiled_std})
endfunction()

# ovt_precompile_test(<target>)
# A test program: the standard library, GoogleTest, GoogleMock and
# nlohmann-json. Compiled as the test programs are: a precompiled header made
# for position-independent code is refused by executables.
function(ovt_precompile_test target)
  ovt_precompile_like(${target} ovt_test_precompiled
    PROPERTIES POSITION_INDEPENDENT_CODE OFF
    OPTIONS -fPIE -Wno-unused-result
    LIBS GTest::gtest GTest::gmock
    HEADERS ${ovt_precompiled_std} <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
endfunction()
