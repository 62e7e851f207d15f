# lumbr_add_tests(<prefix> LIBS <libs...> [LABELS <labels...>] [OWN_PROGRAM <files...>])
# One test program, <prefix>_tests, from every *_test.cpp file in the calling
# folder. (A program per file made the sanitizer tree grow with the toolkit's
# size times the number of files.) Every test still runs in a process of its
# own, one ctest entry per test, so the files only share a link. A file named
# under OWN_PROGRAM changes process-wide state for every test in its program
# (a global environment installing a display back end, say); it gets a
# program of its own, <prefix>_<file name>.
function(lumbr_add_tests prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS;OWN_PROGRAM" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  set(shared "")
  foreach(src ${tests})
    get_filename_component(file ${src} NAME)
    if(file IN_LIST ARG_OWN_PROGRAM)
      get_filename_component(name ${src} NAME_WE)
      _lumbr_test_program(${prefix}_${name} "${src}")
    else()
      list(APPEND shared ${src})
    endif()
  endforeach()
  if(shared)
    _lumbr_test_program(${prefix}_tests "${shared}")
  endif()
endfunction()

function(_lumbr_test_program target sources)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${target} PRIVATE LUMBR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" LUMBR_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# Subdirectories that exist get added; lets each area own its own CMakeLists.
function(lumbr_add_subdirs)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
include(LumbrResources)

# lumbr_pkg_check(<name> <modules...>): PkgConfig::<name> for the given
# pkg-config modules, which must exist. Each list of modules is asked of
# pkg-config once per configuration, however many folders want it.
function(lumbr_pkg_check name)
  string(MAKE_C_IDENTIFIER "LUMBR_PKG_${ARGN}" shared)
  if(NOT TARGET PkgConfig::${shared})
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(${shared} REQUIRED IMPORTED_TARGET GLOBAL ${ARGN})
  endif()
  add_library(PkgConfig::${name} ALIAS PkgConfig::${shared})
endfunction()
