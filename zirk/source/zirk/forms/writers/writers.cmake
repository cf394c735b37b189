# The form writers: an item's value by its value mode, its float entry and
# its flat entries, the items of a form page, and the fields of a search
# form.
target_sources(ovtzirk_objects PRIVATE
  forms/writers/entryparts.cpp
  forms/writers/flatentries.cpp
  forms/writers/floatentry.cpp
  forms/writers/itemvaluesequal.cpp
  forms/writers/itemwritequeryfield.cpp
  forms/writers/itemwritevalue.cpp
  forms/writers/listentries.cpp
  forms/writers/pagewriteitems.cpp
)

# The form writers and the form cells over the recording controls, in
# process.
ovt_add_tests(ovtzirk_forms_writers_test
  SOURCES forms/writers/formwriters_test.cpp
          forms/cells/formcells_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_forms_writers_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_forms_writers_test ovtrecordingcontrols)
