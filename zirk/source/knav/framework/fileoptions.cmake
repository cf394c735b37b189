# The file options of content-valued fields and the change option they carry,
# which the field controls share.
target_sources(ovtknav_objects PRIVATE framework/changeoption.cpp framework/contentfileoptions.cpp)

ovt_add_tests(ovtknav_fileoptions_test
  SOURCES framework/contentfileoptions_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_fileoptions_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
