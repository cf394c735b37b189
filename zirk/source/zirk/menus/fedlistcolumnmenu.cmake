# The column menu of a fed list and its use case, tested through the kernel
# from the engine library itself.
target_sources(ovtzirk_objects PRIVATE menus/fedlistcolumnmenu.cpp)

ovt_add_tests(ovtzirk_fedlistmenu_test
  SOURCES menus/fedlistcolumnmenu_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_fedlistmenu_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
                           OVT_MENUS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/menus")
add_dependencies(ovtzirk_fedlistmenu_test ovtzirk)
