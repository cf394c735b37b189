# The program the groups of the area share for their tests: themes,
# languages and locales, dispatchers and directories, symbol paths. Each
# group lists its sources in resources/<group>/<group>.cmake.
ovt_add_tests(ovtzirk_resources_test ISOLATED "the language cache keeps its texts"
  SOURCES resources/dispatchers/localtmpdirectory_test.cpp
          resources/dispatchers/pluginversion_test.cpp
          resources/dispatchers/resourceurl_test.cpp
          resources/dispatchers/tmpdirectory_test.cpp
          resources/languages/growonlymap_test.cpp
          resources/languages/languagecache_test.cpp
          resources/languages/languageselect_test.cpp
          resources/symbols/symbolpaths_test.cpp
          resources/themes/colorschemes_test.cpp
          resources/themes/colorseries_test.cpp
          resources/themes/themechoice_test.cpp
          resources/themes/themescache_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_resources_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_resources_test ovttelemetry)
