# The view tree: the view scope (ViewManager), application views, pages,
# items and column items, template-branch records and their writer, the
# control containers, and the scope operations of writers and readers.
target_sources(ovtzirk_objects PRIVATE
  viewcache/contextvariables.cpp
  viewtree/aggregatelines.cpp
  viewtree/appview.cpp
  viewtree/columnitem.cpp
  viewtree/item.cpp
  viewtree/objectcontainer.cpp
  viewtree/page.cpp
  viewtree/postedreadtests.cpp
  viewtree/scopeoperations.cpp
  viewtree/templatebranchwriter.cpp
  viewtree/viewmanager.cpp
)

ovt_add_tests(ovtzirk_viewtree_tree_test
  SOURCES viewtree/item_test.cpp
          viewtree/scopeoperations_test.cpp
          viewtree/viewmanager_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_tree_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
