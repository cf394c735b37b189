# The lines of the application-view cache, their view nodes and direct
# views with their revalidation, the cached views they keep, and the view
# flags a line reads.
target_sources(ovtzirk_objects PRIVATE
  viewtree/cachedviews/appviewlines.cpp
  viewtree/cachedviews/appviewnodes.cpp
  viewtree/cachedviews/cacheappviewguard.cpp
  viewtree/cachedviews/viewbranchflags.cpp
)

ovt_add_tests(ovtzirk_viewtree_cachedviews_test
  SOURCES viewtree/cachedviews/appviewlines_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_viewtree_cachedviews_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_cachedviews_test ovttelemetry)
