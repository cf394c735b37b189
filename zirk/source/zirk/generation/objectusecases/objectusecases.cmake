# Use cases the model calls about objects and lists: an object's symbol,
# explore-tree names and creatable classes, class applications, access
# types, and stored column settings.
target_sources(ovtzirk_objects PRIVATE
  generation/objectusecases/columnsettings.cpp
  generation/objectusecases/displayviewusecases.cpp
  generation/objectusecases/explorationusecases.cpp
  generation/objectusecases/formattributes.cpp
  generation/objectusecases/formusecases.cpp
  generation/objectusecases/objectstatedisplay.cpp
  generation/objectusecases/objectsymbol.cpp
  generation/objectusecases/tablebasedsetting.cpp
)

ovt_add_tests(ovtzirk_objectusecases_test
  SOURCES generation/objectusecases/objectusecases_test.cpp
          generation/objectusecases/columnsettings_test.cpp
          generation/objectusecases/displayviewusecases_test.cpp
          generation/objectusecases/exploreusecases_test.cpp
          generation/objectusecases/formattributes_test.cpp
          generation/objectusecases/formusecases_test.cpp
          generation/objectusecases/objectstatedisplay_test.cpp
          generation/objectusecases/tablebasedsetting_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_objectusecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_objectusecases_test ovtzirk)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytxml)
