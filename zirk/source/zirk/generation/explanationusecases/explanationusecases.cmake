# The explanation and drop-target use cases.
target_sources(ovtzirk_objects PRIVATE
  generation/explanationusecases/explanationusecases.cpp
)

ovt_add_tests(ovtzirk_explanationusecases_test
  SOURCES generation/explanationusecases/explanationusecases_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_explanationusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_explanationusecases_test ovtzirk)
