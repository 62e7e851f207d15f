# The image-skinned Office themes' style documents. Images: the Scenic style
# target's tiny strips under the "FUZZ_" prefix the seeds give.
lumbr_add_fuzz_target(office_style ENTRY OfficeStyleFuzzEntry.cpp LIBS toolkit_themes fuzz_scenic_style_images)
