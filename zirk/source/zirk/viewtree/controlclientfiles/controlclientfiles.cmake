# The client files of control classes (libraries, own files, bundles and
# language scripts, with their version queries) that a completed control
# definition lists.
target_sources(ovtzirk_objects PRIVATE
  viewtree/controlclientfiles/clientfilepath.cpp
  viewtree/controlclientfiles/controlclientfiles.cpp
)

ovt_add_tests(ovtzirk_viewtree_clientfiles_test
  SOURCES viewtree/controlclientfiles/controlclientfiles_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_clientfiles_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
