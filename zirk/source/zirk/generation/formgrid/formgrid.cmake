# The grid in which the items of a form page are laid out: rows, cells and
# their measurement, and the planned columns.
target_sources(ovtzirk_objects PRIVATE
  generation/formgrid/gridcellmeasure.cpp
  generation/formgrid/griditemwriter.cpp
  generation/formgrid/gridlayout.cpp
  generation/formgrid/gridrowwriter.cpp
  generation/formgrid/gridwriter.cpp
)

ovt_add_tests(ovtzirk_generation_formgrid_test
  SOURCES generation/formgrid/gridlayout_test.cpp
          generation/formgrid/gridrowwriter_test.cpp
          generation/formgrid/gridwriter_test.cpp
  LIBS ovtzirk_static)

# The category guard of a form part.
target_sources(ovtzirk_objects PRIVATE
  generation/formgrid/categoryguard.cpp
)

ovt_add_tests(ovtzirk_generation_categoryguard_test
  SOURCES generation/formgrid/categoryguard_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_generation_categoryguard_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
