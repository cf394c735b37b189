# The order of list rows: the default comparer, the sort record with its row
# comparison, the sorting and filtering of list rows by sort criteria, and
# the sort use cases.
target_sources(ovtzirk_objects PRIVATE
  generation/sorting/comparedefault.cpp
  generation/sorting/listsort.cpp
  generation/sorting/sortcontext.cpp
  generation/sorting/sortusecases.cpp
)

ovt_add_tests(ovtzirk_sorting_test
  SOURCES generation/sorting/comparedefault_test.cpp
          generation/sorting/sortusecases_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_sorting_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3")
add_dependencies(ovtzirk_sorting_test ovtzirk)
