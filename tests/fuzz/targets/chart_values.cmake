lumbr_add_fuzz_target(chart_values ENTRY ChartValuesFuzzEntry.cpp LIBS toolkit_charts)
# The entry draws into the tests' recording manager.
target_include_directories(fuzz_chart_values_entry PRIVATE ${CMAKE_SOURCE_DIR}/tests/toolkit/graphics)
if(TARGET fuzz_chart_values)
  target_include_directories(fuzz_chart_values PRIVATE ${CMAKE_SOURCE_DIR}/tests/toolkit/graphics)
endif()
