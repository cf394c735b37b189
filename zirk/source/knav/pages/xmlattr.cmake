# The XML-attribute control (XML through XSL on the server) and the structure
# control around an inner tree.
target_sources(ovtknav_objects PRIVATE
  pages/xmlattr.cpp
  pages/xmlstructure.cpp)

ovt_add_tests(ovtknav_xmlattr_test
  SOURCES pages/xmlattr_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
add_dependencies(ovtknav_xmlattr_test ovttelemetry)
target_compile_definitions(ovtknav_xmlattr_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_XMLATTR_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata/xmlattr")

ovt_add_tests(ovtknav_structure_test
  SOURCES pages/xmlstructure_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_structure_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
