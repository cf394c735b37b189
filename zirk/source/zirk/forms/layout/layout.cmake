# The form layout reader: a form's layout document, its cells read into item
# set-up records, nested layouts and the forms they name, and the cell a
# layout holds for an attribute.
target_sources(ovtzirk_objects PRIVATE
  forms/layout/cellexpression.cpp
  forms/layout/cellreader.cpp
  forms/layout/celltreenode.cpp
  forms/layout/formlayout.cpp
  forms/layout/labeltext.cpp
  forms/layout/layoutnodes.cpp
  forms/layout/layoutplacement.cpp
  forms/layout/textlines.cpp
)

# The reader over small layouts of a fixture kernel, and beside python3's
# minidom and xmllint over generated layouts.
ovt_add_tests(ovtzirk_formlayout_test
  SOURCES forms/layout/formlayout_test.cpp
          forms/layout/cellreader_test.cpp
          forms/layout/labeltext_test.cpp
          forms/layout/layoutplacement_test.cpp
          forms/formpagetitle_test.cpp
          forms/formpage_test.cpp
          forms/formviewitems_test.cpp
          forms/formpagelist_test.cpp
          forms/layoutcolumns_test.cpp
          forms/cells/nestedcolumns_test.cpp
          forms/basevariables_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_formlayout_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3"
  OVT_XMLLINT="/usr/bin/xmllint"
  OVT_CELL_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/forms/layout/testdata/readcells.py")
add_dependencies(ovtzirk_formlayout_test ovtzirk)
