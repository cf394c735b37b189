# Template branches set up from their definitions, the order of a view's
# definitions, and access keys: caption markers, the keys a view hands out,
# the keys the web configuration assigns.
target_sources(ovtzirk_objects PRIVATE
  viewtree/accesskeymarker.cpp
  viewtree/accesskeys.cpp
  viewtree/branchdefinition.cpp
  viewtree/branchorder.cpp
  viewtree/chooseaccesskey.cpp
  viewtree/takeaccesskey.cpp
)

ovt_add_tests(ovtzirk_viewtree_branches_test
  SOURCES
    viewtree/accesskeys_test.cpp
    viewtree/branchdefinition_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_branches_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
