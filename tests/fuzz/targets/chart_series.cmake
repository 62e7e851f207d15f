lumbr_add_fuzz_target(chart_series ENTRY ChartSeriesFuzzEntry.cpp LIBS toolkit_charts)
# The entry draws into the tests' recording manager.
target_include_directories(fuzz_chart_series_entry PRIVATE ${CMAKE_SOURCE_DIR}/tests/toolkit/graphics)
if(TARGET fuzz_chart_series)
  target_include_directories(fuzz_chart_series PRIVATE ${CMAKE_SOURCE_DIR}/tests/toolkit/graphics)
endif()
