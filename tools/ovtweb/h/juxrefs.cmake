# Kernel references by address: juxrefs.h and juxrefs.cpp are generated from
# juxrefs.table. The build compiles its own generation; the copies checked in
# beside the table must equal it (ovtweb_juxrefs_generated).
set(juxrefs_generator ${CMAKE_CURRENT_SOURCE_DIR}/gen_juxrefs.py)
set(juxrefs_table ${CMAKE_CURRENT_SOURCE_DIR}/juxrefs.table)
ovt_generate(ovtweb NAME ovtweb_juxrefs GENERATOR ${juxrefs_generator} TABLE ${juxrefs_table}
  FILES juxrefs.h juxrefs.cpp
  COMMENT "Generating the kernel reference functions from juxrefs.table")

ovt_add_tests(ovtweb_juxrefs_test SOURCES juxrefs_test.cpp fmtargs_test.cpp iconaddress_test.cpp
  LIBS ovtweb)
target_compile_definitions(ovtweb_juxrefs_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_test(NAME ovtweb_juxrefs_model
         COMMAND ${Python3_EXECUTABLE} ${juxrefs_generator} --table ${juxrefs_table}
                 --check-model ${CMAKE_SOURCE_DIR}/model/meta.json
                               ${CMAKE_SOURCE_DIR}/model/ovtzirk.json
                               ${CMAKE_SOURCE_DIR}/model/ovtmosk.json)
# The naming rules of the table's head, on a small model: the fixture whose
# names follow them passes, the one with a misnamed row fails.
set(juxrefs_fixtures ${CMAKE_CURRENT_SOURCE_DIR}/testdata/juxrefs)
add_test(NAME ovtweb_juxrefs_names_follow_the_model
         COMMAND ${Python3_EXECUTABLE} ${juxrefs_generator}
                 --table ${juxrefs_fixtures}/named.table
                 --check-model ${juxrefs_fixtures}/model.json)
add_test(NAME ovtweb_juxrefs_model_refuses_a_misnamed_row
         COMMAND ${Python3_EXECUTABLE} ${juxrefs_generator}
                 --table ${juxrefs_fixtures}/misnamed.table
                 --check-model ${juxrefs_fixtures}/model.json)
set_tests_properties(ovtweb_juxrefs_model_refuses_a_misnamed_row PROPERTIES
  PASS_REGULAR_EXPRESSION "JUX.1.500.1.2 \\(JuxRef_oddname\\) should be named 'odd_name_x'")
