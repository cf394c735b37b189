# What the view processing context reads of the request and the user: the
# theme's target texts, the user's view settings and the zoom entries.
target_sources(ovtzirk_objects PRIVATE
  viewcache/themetargettext.cpp
  viewcache/userviewsetting.cpp
  viewcache/zoomentries.cpp
)

ovt_add_tests(ovtzirk_contextreaders_test
  SOURCES viewcache/contextreaders_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_contextreaders_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_contextreaders_test ovttelemetry)
