# Local rendering: the use cases that render without a request from the web
# server, their response files, and the least value view they show.
target_sources(ovtzirk_objects PRIVATE
  entry/localrendering/localpage.cpp
  entry/localrendering/localstack.cpp
  entry/localrendering/responsefile.cpp
)

ovt_add_tests(ovtzirk_localrendering_test ISOLATED "the temporary folder is kept"
  SOURCES entry/localrendering/localrendering_test.cpp
          entry/localrendering/responsefile_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_localrendering_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_localrendering_test ovttelemetry)
