# The view tree's evaluations: the attribute-path guard, the control scope, item
# expressions and item state, view hints, control, page and row conditions,
# scope validation, the value list context and the preloading of values.
target_sources(ovtzirk_objects PRIVATE
  viewcache/conditionobject.cpp
  viewtree/attributepathguard.cpp
  viewtree/controlcondition.cpp
  viewtree/controlscope.cpp
  viewtree/itemexpression.cpp
  viewtree/itemloadvalues.cpp
  viewtree/itemstate.cpp
  viewtree/pagecondition.cpp
  viewtree/scopevalidation.cpp
  viewtree/uipathattributes.cpp
  viewtree/valuelistcontext.cpp
  viewtree/viewhint.cpp
)

ovt_add_tests(ovtzirk_viewtree_evaluation_test
  SOURCES viewtree/controlscope_test.cpp
          viewtree/itemstate_test.cpp
          viewtree/pagecondition_test.cpp
          viewtree/scopevalidation_test.cpp
          viewtree/uipathattributes_test.cpp
          viewtree/valuelistcontext_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_evaluation_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
