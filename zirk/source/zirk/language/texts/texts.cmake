# Step-text parsers, HTML templates with their escape writer, and lists of
# names.
target_sources(ovtzirk_objects PRIVATE
  language/texts/attributepath.cpp
  language/texts/attributestepparser.cpp
  language/texts/attributevalue.cpp
  language/texts/attributestore.cpp
  language/texts/callapplicationparser.cpp
  language/texts/htmltemplate.cpp
  language/texts/htmltemplatepart.cpp
  language/texts/keptdefinitions.cpp
  language/texts/namelist.cpp
  language/texts/placeholderescape.cpp
  language/texts/querystepparser.cpp
  language/texts/stepargumentparser.cpp
)

ovt_add_tests(ovtzirk_texts_test
  SOURCES language/texts/attributestepparser_test.cpp
          language/texts/attributestore_test.cpp
          language/texts/attributevalue_test.cpp
          language/texts/callapplicationparser_test.cpp
          language/texts/expressiontext_test.cpp
          language/texts/htmltemplate_test.cpp
          language/texts/keptsteptexts_test.cpp
          language/texts/namelist_test.cpp
          language/texts/placeholderescape_test.cpp
          language/texts/querystepparser_test.cpp
          language/texts/stepargumentparser_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_texts_test PRIVATE
  OVT_LANGUAGE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/language"
  OVT_HTML_ESCAPE_READER="${CMAKE_SOURCE_DIR}/platform/wyttp/escapehtml_test.py"
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_texts_test ovttelemetry)
