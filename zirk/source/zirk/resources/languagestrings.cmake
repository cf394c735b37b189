# The client string script, the foreign-language terms and the language
# spans that mark them.
target_sources(ovtzirk_objects PRIVATE
  resources/foreignstrings.cpp
  resources/languagespans.cpp
  resources/stringscript.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytregex)

ovt_add_tests(ovtzirk_languagespans_test
  SOURCES resources/languagespans_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_languagespans_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_languagespans_test ovttelemetry)

ovt_add_tests(ovtzirk_languagestrings_test ISOLATED "the string scripts and terms are kept per process"
  SOURCES resources/foreignstrings_test.cpp
          resources/stringscript_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_languagestrings_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_languagestrings_test ovttelemetry)
