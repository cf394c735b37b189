# Use cases the model calls about objects and lists: an object's symbol,
# explore-tree names and creatable classes, class applications, access
# types, and stored column settings.
target_sources(ovtzirk_objects PRIVATE
  generation/columnsettings.cpp
  generation/displayviewusecases.cpp
  generation/explorationusecases.cpp
  generation/formattributes.cpp
  generation/formusecases.cpp
  generation/layouttextentry.cpp
  generation/listcolumnsettings.cpp
  generation/listcolumnsource.cpp
  generation/objectstatedisplay.cpp
  generation/objectsymbol.cpp
  generation/querytextparser.cpp
  generation/querytextterms.cpp
  generation/tablebasedsetting.cpp
)

ovt_add_tests(ovtzirk_objectusecases_test
  SOURCES generation/objectusecases_test.cpp
          generation/columnsettings_test.cpp
          generation/displayviewusecases_test.cpp
          generation/formattributes_test.cpp
          generation/formusecases_test.cpp
          generation/objectstatedisplay_test.cpp
          generation/tablebasedsetting_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_objectusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_objectusecases_test ovtzirk)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytxml)
