# Template branches set up from their definitions, the order of a view's
# definitions, and access keys: caption markers, the keys a view hands out,
# the keys the web configuration assigns.
target_sources(ovtzirk_objects PRIVATE
  viewtree/branches/accesskeymarker.cpp
  viewtree/branches/accesskeys.cpp
  viewtree/branches/branchdefinition.cpp
  viewtree/branches/branchorder.cpp
  viewtree/branches/chooseaccesskey.cpp
  viewtree/branches/rebuildaccesskeys.cpp
  viewtree/branches/takeaccesskey.cpp
)

ovt_add_tests(ovtzirk_viewtree_branches_test
  SOURCES
    viewtree/branches/accesskeys_test.cpp
    viewtree/branches/branchdefinition_test.cpp
    viewtree/branches/rebuildaccesskeys_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_branches_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
