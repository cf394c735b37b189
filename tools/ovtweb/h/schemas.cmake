# Generated schema classes and RPC contexts. cmgenschemas.h and
# cmgenschemas.cpp are generated from schemas.json by gen_schemas.py. The
# build compiles its own generation; the copies checked in beside the table
# must equal it (ovtweb_schemas_generated).
set(schemas_generator ${CMAKE_CURRENT_SOURCE_DIR}/gen_schemas.py)
set(schemas_table ${CMAKE_CURRENT_SOURCE_DIR}/schemas.json)
ovt_generate(ovtweb NAME ovtweb_schemas GENERATOR ${schemas_generator} TABLE ${schemas_table}
  FILES cmgenschemas.h cmgenschemas.cpp
  COMMENT "Generating the page-data schema classes from schemas.json")
target_sources(ovtweb PRIVATE
  cmgenbasexml.cpp
  menuctx.cpp
  menuentry.cpp
  menutextoption.cpp
  rpcctx.cpp
  schemanames.cpp
  userobjectaction.cpp
)

ovt_add_tests(ovtweb_schemas_test
  SOURCES cmgenbasexml_test.cpp cmgenschemas_test.cpp cmgenwriters_test.cpp menuctx_test.cpp
          menuentry_test.cpp rpcctx_test.cpp schemanames_test.cpp userobjectaction_test.cpp
  LIBS ovtweb nlohmann_json::nlohmann_json)
target_compile_definitions(ovtweb_schemas_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_SCHEMA_TABLE="${schemas_table}")
