# The grid in which the items of a form page are laid out: rows, cells and
# their measurement, and the planned columns.
target_sources(ovtzirk_objects PRIVATE
  generation/gridcellmeasure.cpp
  generation/griditemwriter.cpp
  generation/gridlayout.cpp
  generation/gridrowwriter.cpp
  generation/gridwriter.cpp
)

ovt_add_tests(ovtzirk_generation_formgrid_test
  SOURCES generation/gridlayout_test.cpp
          generation/gridrowwriter_test.cpp
          generation/gridwriter_test.cpp
  LIBS ovtzirk_static)

# The category guard of a form part.
target_sources(ovtzirk_objects PRIVATE
  generation/categoryguard.cpp
)

ovt_add_tests(ovtzirk_generation_categoryguard_test
  SOURCES generation/categoryguard_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_generation_categoryguard_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
