# Lists of the view tree: cells, aggregation lines and continuation of list
# items, line feeds and context menus, the checks of posted lists; items
# made from form fields and their access checks; the least forms of the
# list views, menus and writers they call.
target_sources(ovtzirk_objects PRIVATE
  viewtree/aggregationline.cpp
  viewtree/argumentrecord.cpp
  viewtree/contextaggregatelist.cpp
  viewtree/continuationflags.cpp
  viewtree/formfielditem.cpp
  viewtree/itemaccess.cpp
  viewtree/itemwritevalue.cpp
  viewtree/linefeeds.cpp
  viewtree/listattributeload.cpp
  viewtree/listcells.cpp
  viewtree/listpreparation.cpp
  viewtree/menu.cpp
  viewtree/pagetree.cpp
  viewtree/valuelistchecks.cpp
  viewtree/writerscope.cpp
)

ovt_add_tests(ovtzirk_viewtree_lists_test
  SOURCES viewtree/formfielditem_test.cpp
          viewtree/listcells_test.cpp
          viewtree/valuelistchecks_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_lists_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_lists_test ovttelemetry)
