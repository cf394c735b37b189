# The thread's engine record and expression cache.
target_sources(ovtzirk_objects PRIVATE
  state/enginestatecache.cpp
  state/expressioncache.cpp
  state/resolvedispatcher.cpp
)

ovt_add_tests(ovtzirk_state_test
  SOURCES state/expressioncache_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_state_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_state_test ovttelemetry)
