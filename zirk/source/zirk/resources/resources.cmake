# Themes, languages and locales, the temporary resource directory and the
# names of prepared directories, and their use cases.
target_sources(ovtzirk_objects PRIVATE
  resources/colorschemes.cpp
  resources/colorseries.cpp
  resources/dispatcherusecase.cpp
  resources/listviewusecases.cpp
  resources/languagecache.cpp
  resources/languageselect.cpp
  resources/localecache.cpp
  resources/localtmpdirectory.cpp
  resources/pluginversion.cpp
  resources/resourceurl.cpp
  resources/runningcontrol.cpp
  resources/startpage.cpp
  resources/stylesheetlists.cpp
  resources/symbolpaths.cpp
  resources/themechoice.cpp
  resources/themescache.cpp
  resources/themeusecases.cpp
  resources/tmpdirectory.cpp
  resources/userlanguages.cpp
)

ovt_add_tests(ovtzirk_resources_test ISOLATED "the language cache keeps its texts"
  SOURCES resources/colorschemes_test.cpp
          resources/colorseries_test.cpp
          resources/growonlymap_test.cpp
          resources/languagecache_test.cpp
          resources/languageselect_test.cpp
          resources/localtmpdirectory_test.cpp
          resources/pluginversion_test.cpp
          resources/resourceurl_test.cpp
          resources/symbolpaths_test.cpp
          resources/themechoice_test.cpp
          resources/themescache_test.cpp
          resources/tmpdirectory_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_resources_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_resources_test ovttelemetry)

ovt_add_tests(ovtzirk_startpage_test
  SOURCES resources/startpage_test.cpp
          resources/stylesheetlists_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_startpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_startpage_test ovttelemetry)
