# lumbr_add_resources(<target> <module> <script.rc> [MAIN] [INCLUDE_DIRS <dirs>...])
#
# Compiles a resource script (and the headers and files it names) into a C++
# source added to <target>, which then links platform_resources. The module
# registers itself when the program calls `LumbrResources_<module>()`, declared
# in the generated header "LumbrResources_<module>.h". MAIN marks the
# application's own module (what a null module handle means).
# The script is recompiled when it, an included header or a referenced file
# changes (the compiler writes a dependency file).
function(lumbr_add_resources target module script)
  cmake_parse_arguments(ARG "MAIN" "" "INCLUDE_DIRS" ${ARGN})
  if(NOT module MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "lumbr_add_resources: module name '${module}' must be a C identifier")
  endif()
  get_filename_component(script_abs "${script}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/lumbr_resources")
  set(out "${out_dir}/${module}_resources.cpp")
  set(dep "${out_dir}/${module}_resources.d")
  file(MAKE_DIRECTORY "${out_dir}")
  file(CONFIGURE OUTPUT "${out_dir}/LumbrResources_${module}.h"
       CONTENT "// Generated: registers the compiled resources of module ${module}.\n#pragma once\n#include \"WinTypes.h\"\nHINSTANCE LumbrResources_${module}();\n"
       @ONLY)
  set(args --module ${module} -o "${out}" -d "${dep}")
  if(ARG_MAIN)
    list(APPEND args --main)
  endif()
  foreach(dir ${ARG_INCLUDE_DIRS})
    get_filename_component(dir_abs "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args -I "${dir_abs}")
  endforeach()
  add_custom_command(
    OUTPUT "${out}"
    COMMAND lumbr_rescomp ${args} "${script_abs}"
    DEPENDS lumbr_rescomp "${script_abs}"
    DEPFILE "${dep}"
    COMMENT "Compiling resources of ${module}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
  target_include_directories(${target} PUBLIC "${out_dir}")
  target_link_libraries(${target} PUBLIC platform_resources)
endfunction()
