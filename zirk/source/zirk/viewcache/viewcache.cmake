# The application-view cache, the least form of its lines and of the view
# processing context it reads.
target_sources(ovtzirk_objects PRIVATE
  viewcache/appviewline.cpp
  viewcache/cacheappviews.cpp
)

ovt_add_tests(ovtzirk_viewcache_test
  SOURCES viewcache/cacheappviews_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewcache_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
