# The environment library's reading and saving of a list's settings.
target_sources(ovtmosk_objects PRIVATE
  listsettings/appearancesource.cpp
  listsettings/columnattributes.cpp
  listsettings/currentlistview.cpp
  listsettings/currentview.cpp
  listsettings/defaultview.cpp
  listsettings/defaultviewaccess.cpp
  listsettings/displaycolumns.cpp
  listsettings/feededlist.cpp
  listsettings/liststates.cpp
  listsettings/loadstates.cpp
  listsettings/prepareappearance.cpp
  listsettings/savestates.cpp
  listsettings/settingslevels.cpp)

ovt_add_tests(ovtmosk_listsettings_test
  SOURCES listsettings/currentlistview_test.cpp listsettings/appearance_test.cpp
  LIBS ovtmosk_static)
target_compile_definitions(ovtmosk_listsettings_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtmosk_listsettings_test ovtmosk)
