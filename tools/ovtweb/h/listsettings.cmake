# A list's stored settings: the sort entries, the lookups of column
# settings and the column source cascade, the view kinds and a column's
# group modes, one copy for the engine's lists and the list controls.
target_sources(ovtweb PRIVATE sortentry.cpp listcolumnsettings.cpp listcolumnsource.cpp scoperule.cpp
  viewkind.cpp columngroupmodes.cpp usersettingswrite.cpp
  userlistsetting.cpp listedattributeload.cpp)

ovt_add_tests(ovtweb_listsettings_test
  SOURCES listsettings_test.cpp
  LIBS ovtweb)
target_compile_definitions(ovtweb_listsettings_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
# The menu of a list column's head.
target_sources(ovtweb PRIVATE listcolumnmenu.cpp)
ovt_add_tests(ovtweb_listcolumnmenu_test
  SOURCES listcolumnmenu_test.cpp
  LIBS ovtweb nlohmann_json::nlohmann_json)
target_compile_definitions(ovtweb_listcolumnmenu_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
