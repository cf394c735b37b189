# The grid in which the items of a form page are laid out: rows, cells and
# their measurement, and the planned columns.
target_sources(ovtzirk_objects PRIVATE
  forms/grid/gridcellmeasure.cpp
  forms/grid/griditemwriter.cpp
  forms/grid/gridlayout.cpp
  forms/grid/gridrowwriter.cpp
  forms/grid/gridwriter.cpp
  forms/grid/invokecalls.cpp
  forms/grid/layoutitem.cpp
)

ovt_add_tests(ovtzirk_forms_grid_test
  SOURCES forms/grid/gridlayout_test.cpp
          forms/grid/gridrowwriter_test.cpp
          forms/grid/gridwriter_test.cpp
  LIBS ovtzirk_static)

# The category guard of a form part.
target_sources(ovtzirk_objects PRIVATE
  forms/grid/categoryguard.cpp
)

ovt_add_tests(ovtzirk_forms_categoryguard_test
  SOURCES forms/grid/categoryguard_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_forms_categoryguard_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
