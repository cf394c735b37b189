# Date-time display texts in the kernel's display formats: the engine's
# columns and the date control's group headers write the same text.
target_sources(ovtweb PRIVATE datetimetext.cpp)

ovt_add_tests(ovtweb_datetimetext_test
  SOURCES datetimetext_test.cpp
  LIBS ovtweb)
target_compile_definitions(ovtweb_datetimetext_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
