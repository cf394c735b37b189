# Language spans.
target_sources(ovtzirk_objects PRIVATE
  gate/languagespans.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex)

ovt_add_tests(ovtzirk_languagespans_test
  SOURCES gate/languagespans_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_languagespans_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_languagespans_test ovttelemetry)
