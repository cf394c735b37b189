# Kernel references by address: juxrefs.h and juxrefs.cpp are generated from
# juxrefs.table. The build compiles its own generation; the copies checked in
# beside the table must equal it (ovtweb_juxrefs_generated).
set(juxrefs_generator ${CMAKE_CURRENT_SOURCE_DIR}/gen_juxrefs.py)
set(juxrefs_table ${CMAKE_CURRENT_SOURCE_DIR}/juxrefs.table)
ovt_generate(ovtweb NAME ovtweb_juxrefs GENERATOR ${juxrefs_generator} TABLE ${juxrefs_table}
  FILES juxrefs.h juxrefs.cpp
  COMMENT "Generating the kernel reference functions from juxrefs.table")

ovt_add_tests(ovtweb_juxrefs_test SOURCES juxrefs_test.cpp LIBS ovtweb)
target_compile_definitions(ovtweb_juxrefs_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_test(NAME ovtweb_juxrefs_model
         COMMAND ${Python3_EXECUTABLE} ${juxrefs_generator} --table ${juxrefs_table}
                 --check-model ${CMAKE_SOURCE_DIR}/model/meta.json
                               ${CMAKE_SOURCE_DIR}/model/ovtzirk.json)
