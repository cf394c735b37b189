# The signed bearer token of the state service, and language spans.
target_sources(ovtzirk_objects PRIVATE
  gate/languagespans.cpp
  gate/webtoken.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex ovtwytsec)

ovt_add_tests(ovtzirk_tokens_test
  SOURCES gate/languagespans_test.cpp
          gate/webtoken_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_tokens_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3")
add_dependencies(ovtzirk_tokens_test ovttelemetry)
