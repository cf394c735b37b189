# The application-view cache, the least form of its lines and of the view
# processing context it reads; the zoom stack; the HTML answer and the least
# page writers that view generation completes.
target_sources(ovtzirk_objects PRIVATE
  viewcache/statepage.cpp
  viewcache/cacheappviews.cpp
  viewcache/htmlanswer.cpp
  viewcache/viewprocesscontext.cpp
  viewcache/zoomstate.cpp
)

ovt_add_tests(ovtzirk_viewcache_test ISOLATED "the view cache keeps its request serial and lines"
  SOURCES viewcache/cacheappviews_test.cpp
          viewcache/zoomstate_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewcache_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
