# The overlay path of the engine stack, and the tests of the step utilities.
target_sources(ovtzirk_objects PRIVATE
  steps/stack/overlayindex.cpp
)

ovt_add_tests(ovtzirk_usecases_test
  SOURCES steps/stack/steputilities_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_usecases_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_usecases_test ovttelemetry ovtrecordingcontrols)
