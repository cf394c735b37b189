# Expression applications and name lists.
target_sources(ovtzirk_objects PRIVATE
  language/expressionapplication.cpp
  language/namelist.cpp
)

ovt_add_tests(ovtzirk_exprapp_test
  SOURCES language/expressionapplication_test.cpp
          language/namelist_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_exprapp_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_exprapp_test ovttelemetry)
