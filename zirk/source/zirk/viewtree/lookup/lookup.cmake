# View lookup: the page of a cached view that shows a view object, the value
# view of one object, the view a page was opened from, and the accessors of
# a built view and its items that generation and posted views read.
target_sources(ovtzirk_objects PRIVATE
  viewtree/lookup/appviewbranches.cpp
  viewtree/lookup/appviewwalks.cpp
  viewtree/lookup/appviewcaption.cpp
  viewtree/lookup/branchcaptions.cpp
  viewtree/lookup/builtincontrol.cpp
  viewtree/lookup/controlfromcache.cpp
  viewtree/lookup/contextobjectkind.cpp
  viewtree/lookup/findview.cpp
  viewtree/lookup/generatevalueview.cpp
  viewtree/lookup/openedview.cpp
  viewtree/lookup/viewusecase.cpp
)

ovt_add_tests(ovtzirk_viewtree_lookup_test
  SOURCES viewtree/lookup/lookup_test.cpp
          viewtree/lookup/appviewwalks_test.cpp
          viewtree/lookup/findview_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_lookup_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
