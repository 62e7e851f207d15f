# Its images: a few tiny strips under the "FUZZ_" prefix the seeds use, so
# that reading a document costs little more than reading its text.
add_library(fuzz_scenic_style_images STATIC)
lumbr_add_resources(fuzz_scenic_style_images scenicfuzz ${CMAKE_CURRENT_SOURCE_DIR}/targets/scenic_style_images/fuzz.rc)
lumbr_add_fuzz_target(scenic_style ENTRY ScenicStyleFuzzEntry.cpp LIBS toolkit_visualmanager fuzz_scenic_style_images)
