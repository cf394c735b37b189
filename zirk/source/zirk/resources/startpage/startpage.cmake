# The HTML start page of a first load, the file lists of dispatchers and
# themes along their base chains, the client string script, the
# foreign-language terms and the language spans that mark them.
target_sources(ovtzirk_objects PRIVATE
  resources/startpage/foreignstrings.cpp
  resources/startpage/languagespans.cpp
  resources/startpage/startpage.cpp
  resources/startpage/stringscript.cpp
  resources/startpage/stylesheetlists.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex)

ovt_add_tests(ovtzirk_startpage_test
  SOURCES resources/startpage/startpage_test.cpp
          resources/startpage/stylesheetlists_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_startpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_startpage_test ovttelemetry)

ovt_add_tests(ovtzirk_languagespans_test
  SOURCES resources/startpage/languagespans_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_languagespans_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_languagespans_test ovttelemetry)

ovt_add_tests(ovtzirk_languagestrings_test ISOLATED "the string scripts and terms are kept per process"
  SOURCES resources/startpage/foreignstrings_test.cpp
          resources/startpage/stringscript_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_languagestrings_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_languagestrings_test ovttelemetry)
