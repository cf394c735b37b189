# Branch scopes, view-call targets and per-object text records; the small
# operations the view tree shares (object tree nodes, list-line keys, path
# texts, property entry texts, placeholders, mapped objects, query terms, request entries, the
# reset of a control container); branch expressions of items.
target_sources(ovtzirk_objects PRIVATE
  steps/currentcontrolvalue.cpp
  viewtree/branchexpression.cpp
  viewtree/branchscope.cpp
  viewtree/entrytext.cpp
  viewtree/listlinekey.cpp
  viewtree/mappedobjects.cpp
  viewtree/objecttextrecord.cpp
  viewtree/objecttreenode.cpp
  viewtree/placeholder.cpp
  viewtree/queryterms.cpp
  viewtree/requestentry.cpp
  viewtree/slashpath.cpp
  viewtree/vcreset.cpp
  viewtree/viewcalltarget.cpp
)

ovt_add_tests(ovtzirk_viewtree_scopes_test
  SOURCES viewtree/scopes_test.cpp
          viewtree/sharedoperations_test.cpp
          viewtree/branchexpression_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_scopes_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_scopes_test ovttelemetry)
