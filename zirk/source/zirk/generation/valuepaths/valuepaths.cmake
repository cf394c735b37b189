# The values a posted view moves: the zoomed row stepping to the next or the
# previous row, and the path-value use cases (tested through the kernel from
# the engine library itself).
target_sources(ovtzirk_objects PRIVATE
  generation/valuepaths/pathvalueusecases.cpp
  generation/valuepaths/zoomrow.cpp
)

ovt_add_tests(ovtzirk_generation_valuepaths_test
  SOURCES generation/valuepaths/pathvalueusecases_test.cpp
          generation/valuepaths/zoomrow_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_generation_valuepaths_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_valuepaths_test ovtzirk)
