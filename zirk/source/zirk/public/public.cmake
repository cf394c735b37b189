# Public pages: the cipher of public-access cookies.
target_sources(ovtzirk_objects PRIVATE
  public/publiccookie.cpp
)

ovt_add_tests(ovtzirk_public_test
  SOURCES public/publiccookie_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_public_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_public_test ovttelemetry)
