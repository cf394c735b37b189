# Step-text parsers, the kernel token reader, HTML templates with their
# escape writer, and lists of names.
target_sources(ovtzirk_objects PRIVATE
  language/attributepath.cpp
  language/attributestepparser.cpp
  language/attributevalue.cpp
  language/attributestore.cpp
  language/callapplicationparser.cpp
  language/htmltemplate.cpp
  language/htmltemplatepart.cpp
  language/kerneltokenreader.cpp
  language/namelist.cpp
  language/placeholderescape.cpp
  language/querystepparser.cpp
  language/stepargumentparser.cpp
)

ovt_add_tests(ovtzirk_texts_test
  SOURCES language/attributestepparser_test.cpp
          language/attributestore_test.cpp
          language/attributevalue_test.cpp
          language/callapplicationparser_test.cpp
          language/expressiontext_test.cpp
          language/htmltemplate_test.cpp
          language/kerneltokenreader_test.cpp
          language/namelist_test.cpp
          language/placeholderescape_test.cpp
          language/querystepparser_test.cpp
          language/stepargumentparser_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_texts_test PRIVATE
  OVT_LANGUAGE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/language"
  OVT_HTML_ESCAPE_READER="${CMAKE_SOURCE_DIR}/platform/wyttp/escapehtml_test.py"
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_texts_test ovttelemetry)
