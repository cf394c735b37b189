# Lists of the view tree: the continuation of list items, the lines and
# menus of context menus, the checks of posted lists; items
# made from form fields and their access checks; the least forms of the
# list views, menus and writers they call.
target_sources(ovtzirk_objects PRIVATE
  viewtree/lists/contextaggregatelist.cpp
  viewtree/lists/itemaccess.cpp
  viewtree/lists/valuelistchecks.cpp
  viewtree/lists/writerscope.cpp
)

ovt_add_tests(ovtzirk_viewtree_lists_test
  SOURCES viewtree/lists/formfielditem_test.cpp
          viewtree/lists/valuelistchecks_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_lists_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_lists_test ovttelemetry)
