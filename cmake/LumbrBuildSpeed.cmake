# How the code is compiled and linked, chosen for build time; nothing here
# changes what the code does. docs/build-time.md has the measurements.
#
# Include before the first target (the launcher and linker apply to targets
# made afterwards) and call lumbr_speed_up_targets() after the last one.

# Most of a translation unit is the standard library's headers, parsed again
# for every file. Joining a target's files in batches parses them once per
# batch; files that cannot share a unit say so with SKIP_UNITY_BUILD_INCLUSION.
option(LUMBR_UNITY "Compile each target's sources in batches" ON)
set(LUMBR_UNITY_BATCH 16 CACHE STRING "Source files per batch")
# A test program's files share the test framework's templates and most of
# the product's inline code, instantiated once per unit: larger batches pay.
set(LUMBR_TEST_UNITY_BATCH 32 CACHE STRING "Source files per batch in test programs")
# While moving an area to batches: only targets under these folders (relative
# to the top) are joined. Empty means every target.
set(LUMBR_UNITY_SCOPE "" CACHE STRING "Folders whose targets are joined (empty: all)")
# A test program's own code is set-up and assertions calling the product,
# whose libraries keep their flags. In an optimised tree a test batch costs
# about twice as much at -O1 as at -O0, and -O2 half as much again, for
# nothing the tests can see: the whole release suite ran as fast either way.
# Their line tables were a fifth of what is left (a test batch 21 s against
# 17 s); an assertion names its file and line without them, and the product's
# frames in a stack trace keep theirs. The sanitizer tree keeps its -O0.
set(LUMBR_TEST_OPT "-O0;-g0" CACHE STRING "Optimisation of test programs' own sources in optimised trees (empty: the tree's)")
# The sanitizer tree compiles test programs at -O0 with every check, as the
# product, but without line tables: a test batch took 13.3 s with them and
# 11.7 s without. A report keeps the product's frames with file and line and
# the test's functions by name; an assertion names its file and line anyway.
set(LUMBR_SANITIZE_TEST_OPT "-g0" CACHE STRING "Extra flags for test programs' own sources in the sanitizer tree (empty: the tree's)")
option(LUMBR_PCH "Precompile the standard library and the test framework headers" ON)

find_program(LUMBR_CCACHE ccache)
if(LUMBR_CCACHE)
  # Precompiled headers are cacheable only with these sloppiness settings.
  set(_launcher ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${LUMBR_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

# The linker: mold, then lld, then the compiler's own. Linking a hundred test
# programs that each hold most of the toolkit is a third of the sanitizer
# tree's time with the default one.
set(LUMBR_LINKER "" CACHE STRING "Linker for -fuse-ld (empty: mold, then lld when installed)")
if(NOT LUMBR_LINKER)
  find_program(_mold mold)
  find_program(_lld ld.lld)
  if(_mold AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.1)
    set(LUMBR_LINKER mold)
  elseif(_mold AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(LUMBR_LINKER mold)
  elseif(_lld)
    set(LUMBR_LINKER lld)
  endif()
endif()
if(LUMBR_LINKER)
  add_link_options(-fuse-ld=${LUMBR_LINKER})
endif()

# Static libraries as thin archives: they name their object files instead of
# holding a second copy of them (a quarter of a gigabyte in the sanitizer tree).
if(CMAKE_AR MATCHES "(^|/)(gcc-)?ar$")
  foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qc --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> q --thin <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# Demos and benchmarks are for people; under the sanitizers a benchmark
# measures nothing, and each program holds most of the toolkit (together a
# quarter of the sanitizer tree's disk). In such a tree only
# the programs the tests run are built by default; `--target <name>` still
# builds any other. A program that a test runs by name (add_test COMMAND)
# rather than through a dependency says so with lumbr_run_by_tests().
if(LUMBR_SANITIZE AND NOT LUMBR_FUZZ)
  set(_lumbr_prune_default ON)
else()
  set(_lumbr_prune_default OFF)
endif()
option(LUMBR_ONLY_TESTED_PROGRAMS "Build by default only the programs the tests run"
       ${_lumbr_prune_default})

function(lumbr_run_by_tests)
  set_property(TARGET ${ARGN} PROPERTY LUMBR_RUN_BY_TESTS ON)
endfunction()

if(LUMBR_SANITIZE)
  # A position-independent sanitizer program relocates its whole instrumented
  # data at every start: a million relocations for the largest test program,
  # paid in every test process.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# In the sanitizer tree the programs that link the whole toolkit link it as
# one shared library. Linked statically, each of them held its own copy of
# most of the instrumented toolkit (up to 80 MB each, most of the tree's
# disk). The product's libraries stay static libraries (the toolkit's
# dependencies have cycles, which only static libraries may have); those in
# the shared set are compiled position-independent and joined whole into
# `lumbr_product` (see _lumbr_link_shared_product). The release tree links
# statically: the program a user runs stands alone.
if(LUMBR_SANITIZE AND NOT LUMBR_FUZZ)
  set(_lumbr_shared_default ON)
else()
  set(_lumbr_shared_default OFF)
endif()
option(LUMBR_SHARED_PRODUCT "Programs link the product as one shared library"
       ${_lumbr_shared_default})

# The headers every batch would otherwise parse first. Only headers that no
# project macro can change: the standard library and the test framework.
set(LUMBR_PCH_HEADERS
  <algorithm> <array> <atomic> <cerrno> <chrono> <climits> <cmath> <condition_variable>
  <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <cwchar> <cwctype> <deque>
  <filesystem> <fstream> <functional> <iterator> <limits> <map> <memory> <mutex>
  <numbers> <optional> <set> <sstream> <string> <string_view> <thread>
  <type_traits> <unordered_map> <utility> <vector>)

function(_lumbr_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _lumbr_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_lumbr_cxx_count target out)
  get_target_property(sources ${target} SOURCES)
  set(n 0)
  foreach(s ${sources})
    if(s MATCHES "\\.(cpp|cc|cxx)$")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

function(_lumbr_in_unity_scope target out)
  if(NOT LUMBR_UNITY_SCOPE)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  foreach(scope ${LUMBR_UNITY_SCOPE})
    if(rel STREQUAL scope OR rel MATCHES "^${scope}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(_lumbr_is_test_program target out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  if("GTest::gtest" IN_LIST libs OR "GTest::gtest_main" IN_LIST libs)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Leaves out of `all` every program that is neither a test program, nor
# needed by another target, nor run by a test by name.
function(_lumbr_prune_untested_programs targets)
  set(needed)
  foreach(t ${targets})
    get_target_property(deps ${t} MANUALLY_ADDED_DEPENDENCIES)
    if(deps)
      list(APPEND needed ${deps})
    endif()
  endforeach()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" OR t IN_LIST needed)
      continue()
    endif()
    _lumbr_is_test_program(${t} is_test)
    get_target_property(by_name ${t} LUMBR_RUN_BY_TESTS)
    if(is_test OR by_name)
      continue()
    endif()
    set_property(TARGET ${t} PROPERTY EXCLUDE_FROM_ALL ON)
  endforeach()
endfunction()

function(_lumbr_test_opt target)
  if(LUMBR_TEST_OPT AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    target_compile_options(${target} PRIVATE ${LUMBR_TEST_OPT})
  elseif(LUMBR_SANITIZE AND NOT LUMBR_FUZZ AND LUMBR_SANITIZE_TEST_OPT)
    target_compile_options(${target} PRIVATE ${LUMBR_SANITIZE_TEST_OPT})
  endif()
endfunction()

# The product's own libraries: static libraries under platform/, app/ and
# toolkit/.
function(_lumbr_product_libraries targets out)
  set(libs)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    if(type STREQUAL "STATIC_LIBRARY" AND rel MATCHES "^(platform|app|toolkit)(/|$)")
      list(APPEND libs ${t})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# Every target <target> links, directly or through other targets, itself
# included.
function(_lumbr_link_closure target out)
  set(todo ${target})
  set(visited)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST visited OR NOT TARGET ${t})
      continue()
    endif()
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      list(APPEND todo ${alias})
      continue()
    endif()
    list(APPEND visited ${t})
    get_target_property(type ${t} TYPE)
    set(deps)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(d ${deps})
      if(NOT d MATCHES "[$<>]" AND TARGET ${d})
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${visited} PARENT_SCOPE)
endfunction()

# Builds lumbr_product and puts it first on the link line of every program
# outside platform/ (the resource compiler there runs while the product is
# being built) that links all of it. The shared library holds the largest
# closure of the product's libraries: the toolkit and what it stands on, all
# of which every toolkit program links. A program that links less keeps its
# static libraries, since a shared library runs every static registration in
# it (a system function a module offers, say), where a static link takes only
# what the program uses. Libraries outside that closure (the sort engine, the
# network and X11 layers) stay static in every program. The product's
# libraries stay on the link lines for their include folders and system
# libraries; the linker takes nothing more from them, since the shared
# library already defines every symbol they hold.
function(_lumbr_link_shared_product targets)
  _lumbr_product_libraries("${targets}" libs)
  # The programs that may use it, with the product libraries each links.
  set(programs)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    if(type STREQUAL "EXECUTABLE" AND NOT rel MATCHES "^platform(/|$)")
      _lumbr_link_closure(${t} closure)
      set(_lumbr_uses_${t} ${closure})
      list(APPEND programs ${t})
    endif()
  endforeach()
  # Of the libraries' closures, the one whose sharing saves the most: its
  # size times the number of programs that link all of it.
  set(shared)
  set(shared_users)
  set(best 0)
  foreach(l ${libs})
    _lumbr_link_closure(${l} closure)
    set(inside)
    foreach(c ${closure})
      if(c IN_LIST libs)
        list(APPEND inside ${c})
      endif()
    endforeach()
    set(users)
    foreach(t ${programs})
      set(all TRUE)
      foreach(c ${inside})
        if(NOT c IN_LIST _lumbr_uses_${t})
          set(all FALSE)
          break()
        endif()
      endforeach()
      if(all)
        list(APPEND users ${t})
      endif()
    endforeach()
    list(LENGTH inside n)
    list(LENGTH users u)
    math(EXPR score "${n} * ${u}")
    if(score GREATER best)
      set(best ${score})
      set(shared ${inside})
      set(shared_users ${users})
    endif()
  endforeach()
  if(NOT shared)
    return()
  endif()
  list(SORT shared)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lumbr_product.cpp
       CONTENT "// The product's libraries, joined into one shared library.\n")
  add_library(lumbr_product SHARED ${CMAKE_BINARY_DIR}/lumbr_product.cpp)
  set_target_properties(lumbr_product PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  set(whole -Wl,--whole-archive)
  foreach(l ${shared})
    set_target_properties(${l} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    list(APPEND whole $<TARGET_FILE:${l}>)
  endforeach()
  list(APPEND whole -Wl,--no-whole-archive)
  target_link_options(lumbr_product PRIVATE ${whole})
  target_link_libraries(lumbr_product PRIVATE ${shared})
  foreach(t ${shared_users})
    get_target_property(direct ${t} LINK_LIBRARIES)
    set_target_properties(${t} PROPERTIES LINK_LIBRARIES "lumbr_product;${direct}")
  endforeach()
  list(LENGTH shared n)
  list(LENGTH shared_users u)
  message(STATUS "lumbr_product: ${n} libraries, linked by ${u} programs")
endfunction()

function(lumbr_speed_up_targets)
  _lumbr_collect_targets(${CMAKE_SOURCE_DIR} targets)
  if(LUMBR_SHARED_PRODUCT)
    _lumbr_link_shared_product("${targets}")
  endif()
  if(LUMBR_ONLY_TESTED_PROGRAMS)
    _lumbr_prune_untested_programs("${targets}")
  endif()
  if(LUMBR_PCH)
    # Two header sets, each compiled once and shared by every target whose
    # flags agree; a target whose flags differ falls back to the text.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lumbr_pch.cpp
         CONTENT "// Owner of the shared precompiled headers.\n")
    add_library(lumbr_pch STATIC ${CMAKE_BINARY_DIR}/lumbr_pch.cpp)
    target_precompile_headers(lumbr_pch PRIVATE ${LUMBR_PCH_HEADERS})
    if(LUMBR_SHARED_PRODUCT)
      # The product's libraries compile position-independent code, which a
      # header compiled for programs does not match.
      add_library(lumbr_pch_pic STATIC ${CMAKE_BINARY_DIR}/lumbr_pch.cpp)
      set_target_properties(lumbr_pch_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
      target_precompile_headers(lumbr_pch_pic PRIVATE ${LUMBR_PCH_HEADERS})
    endif()
    if(LUMBR_TESTS)
      add_library(lumbr_pch_tests STATIC ${CMAKE_BINARY_DIR}/lumbr_pch.cpp)
      target_link_libraries(lumbr_pch_tests PRIVATE GTest::gtest GTest::gmock)
      _lumbr_test_opt(lumbr_pch_tests)
      target_precompile_headers(lumbr_pch_tests PRIVATE ${LUMBR_PCH_HEADERS}
        <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  endif()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _lumbr_cxx_count(${t} cxx)
    if(cxx EQUAL 0)
      continue()
    endif()
    # A single file gains nothing from a batch.
    if(LUMBR_UNITY AND cxx GREATER 1)
      _lumbr_in_unity_scope(${t} joined)
      if(joined)
        _lumbr_is_test_program(${t} is_test)
        if(is_test)
          set(batch ${LUMBR_TEST_UNITY_BATCH})
        else()
          set(batch ${LUMBR_UNITY_BATCH})
        endif()
        set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          # GCC takes a joined source file for a header and warns about every
          # test fixture in an unnamed namespace; nothing is shared across files.
          target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
        endif()
      endif()
    endif()
    _lumbr_is_test_program(${t} is_test)
    if(is_test)
      _lumbr_test_opt(${t})
      if(LUMBR_PCH)
        target_precompile_headers(${t} REUSE_FROM lumbr_pch_tests)
      endif()
    elseif(LUMBR_PCH)
      get_target_property(pic ${t} POSITION_INDEPENDENT_CODE)
      if(pic)
        target_precompile_headers(${t} REUSE_FROM lumbr_pch_pic)
      else()
        target_precompile_headers(${t} REUSE_FROM lumbr_pch)
      endif()
    endif()
  endforeach()
endfunction()
