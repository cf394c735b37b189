# Branch scopes, view-call targets and per-object text records; the small
# operations the view tree shares (object tree nodes, list-line keys, path
# texts, property entry texts, placeholders, mapped objects, query terms, request entries, the
# reset of a control container); branch expressions of items.
target_sources(ovtzirk_objects PRIVATE
  viewtree/scopes/branchexpression.cpp
  viewtree/scopes/branchscope.cpp
  viewtree/scopes/entrytext.cpp
  viewtree/scopes/mappedobjects.cpp
  viewtree/scopes/objecttextrecord.cpp
  viewtree/scopes/objecttreenode.cpp
  viewtree/scopes/placeholder.cpp
  viewtree/scopes/queryterms.cpp
  viewtree/scopes/requestvariables.cpp
  viewtree/scopes/slashpath.cpp
  viewtree/scopes/vcreset.cpp
  viewtree/scopes/viewcalltarget.cpp
)

ovt_add_tests(ovtzirk_viewtree_scopes_test
  SOURCES viewtree/scopes/scopes_test.cpp
          viewtree/scopes/sharedoperations_test.cpp
          viewtree/scopes/branchexpression_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_scopes_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_scopes_test ovttelemetry)
