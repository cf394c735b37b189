# The sort use cases: an object list sorted as a list view sorts it
# (lists/sorting/).
target_sources(ovtzirk_objects PRIVATE
  generation/sorting/sortusecases.cpp
)

ovt_add_tests(ovtzirk_sorting_test
  SOURCES generation/sorting/sortusecases_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_sorting_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3")
add_dependencies(ovtzirk_sorting_test ovtzirk)
