# View lookup: the view a page was opened from, and the accessors of a built
# view and its items that generation and posted views read.
target_sources(ovtzirk_objects PRIVATE
  viewcache/viewrequestquery.cpp
  viewtree/appviewbranches.cpp
  viewtree/appviewcaption.cpp
  viewtree/branchcaptions.cpp
  viewtree/builtincontrol.cpp
  viewtree/controlfromcache.cpp
  viewtree/itemrowmode.cpp
  viewtree/openedview.cpp
)

ovt_add_tests(ovtzirk_viewtree_lookup_test
  SOURCES viewtree/lookup_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_lookup_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
