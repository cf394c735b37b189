# The application-view cache, the least form of its lines and of the view
# processing context it reads; the zoom stack and the zoom target; the HTML
# answer and the least page writers that view generation completes; the
# condition object, the context variables, the switch-out mark, the value
# view, the binding of a view in the engine service object, the view request
# query and the width shares of layout cells.
target_sources(ovtzirk_objects PRIVATE
  viewcache/conditionobject.cpp
  viewcache/contextvariables.cpp
  viewcache/switchoutflag.cpp
  viewcache/valueview.cpp
  viewcache/viewpagescope.cpp
  viewcache/viewrequestquery.cpp
  viewcache/widthshares.cpp
  viewcache/zoomtarget.cpp
  viewcache/statepage.cpp
  viewcache/cacheappviews.cpp
  viewcache/htmlanswer.cpp
  viewcache/viewprocesscontext.cpp
  viewcache/zoomstate.cpp
)

ovt_add_tests(ovtzirk_viewcache_test ISOLATED "the view cache keeps its request serial and lines"
  SOURCES viewcache/cacheappviews_test.cpp
          viewcache/widthshares_test.cpp
          viewcache/zoomstate_test.cpp
          viewcache/zoomtarget_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewcache_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
