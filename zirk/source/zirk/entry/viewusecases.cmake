# The view use cases through which the kernel runs a view step: the page of
# a view, and the reading of a posted view.
target_sources(ovtzirk_objects PRIVATE
  entry/viewusecases.cpp
)

ovt_add_tests(ovtzirk_viewusecases_test
  SOURCES entry/viewusecases_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_viewusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewusecases_test ovttelemetry)
