# The use cases that convert between texts, lists and property paths.
target_sources(ovtmosk_objects PRIVATE
  paths/flattenpath.cpp
  paths/jsonvalues.cpp
  paths/objectlists.cpp
  paths/propertypaths.cpp
  paths/statejson.cpp
  paths/texts.cpp)

# Run as the kernel calls them, through the model's bindings.
ovt_add_tests(ovtmosk_paths_test
  SOURCES paths/paths_test.cpp
  LIBS ovtmosk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtmosk_paths_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtmosk_paths_test ovtmosk)
