# View lookup: the page of a cached view that shows a view object, the value
# view of one object, the view a page was opened from, and the accessors of
# a built view and its items that generation and posted views read.
target_sources(ovtzirk_objects PRIVATE
  viewcache/viewrequestquery.cpp
  viewtree/appviewbranches.cpp
  viewtree/appviewcaption.cpp
  viewtree/branchcaptions.cpp
  viewtree/builtincontrol.cpp
  viewtree/controlfromcache.cpp
  viewtree/contextobjectkind.cpp
  viewtree/findview.cpp
  viewtree/generatevalueview.cpp
  viewtree/itemrowmode.cpp
  viewtree/openedview.cpp
  viewtree/viewusecase.cpp
)

ovt_add_tests(ovtzirk_viewtree_lookup_test
  SOURCES viewtree/lookup_test.cpp
          viewtree/findview_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_lookup_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
