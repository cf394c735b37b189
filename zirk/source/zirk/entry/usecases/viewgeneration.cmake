# A view's page written through the kernel's view use case with the
# recording controls: a three-page form view built from the model.
ovt_add_tests(ovtzirk_viewgeneration_test
  SOURCES entry/usecases/viewgeneration_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_viewgeneration_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewgeneration_test ovttelemetry ovtrecordingcontrols)
