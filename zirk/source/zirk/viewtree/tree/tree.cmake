# The view tree: the view scope (ViewManager), application views, pages,
# items and column items, template-branch records and their writer, the
# control containers, and the scope operations of writers and readers.
target_sources(ovtzirk_objects PRIVATE
  viewtree/tree/appview.cpp
  viewtree/tree/columnitem.cpp
  viewtree/tree/objectcontainer.cpp
  viewtree/tree/page.cpp
  viewtree/tree/postedreadtests.cpp
  viewtree/tree/templatebranchwriter.cpp
  viewtree/tree/valueviewcache.cpp
  viewtree/tree/viewmanager.cpp
)

ovt_add_tests(ovtzirk_viewtree_tree_test
  SOURCES viewtree/tree/item_test.cpp
          viewtree/tree/scopeoperations_test.cpp
          viewtree/tree/valueviewcache_test.cpp
          viewtree/tree/viewmanager_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_tree_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
