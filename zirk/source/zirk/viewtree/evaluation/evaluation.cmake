# The view tree's evaluations: the attribute-path guard, the control scope, item
# expressions and item state, view hints, control, page and row conditions,
# scope validation and the preloading of values.
target_sources(ovtzirk_objects PRIVATE
  viewtree/evaluation/attributepathguard.cpp
  viewtree/evaluation/controlcondition.cpp
  viewtree/evaluation/controlscope.cpp
  viewtree/evaluation/itemexpression.cpp
  viewtree/evaluation/pagecondition.cpp
  viewtree/evaluation/scopevalidation.cpp
  viewtree/evaluation/uipathattributes.cpp
  viewtree/evaluation/viewhint.cpp
)

ovt_add_tests(ovtzirk_viewtree_evaluation_test
  SOURCES viewtree/evaluation/controlscope_test.cpp
          viewtree/evaluation/itemstate_test.cpp
          viewtree/evaluation/pagecondition_test.cpp
          viewtree/evaluation/scopevalidation_test.cpp
          viewtree/evaluation/uipathattributes_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_evaluation_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
