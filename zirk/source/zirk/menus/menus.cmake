# The menus: entry dictionaries, the menu builder and its tree builder, the
# command checks, the command entry, the clipboard paste entry, the walk of
# the kernel's menus, the menu use case (with the list lines' menus), the
# aggregation menu, the feedback button and the task use cases.
target_sources(ovtzirk_objects PRIVATE
  menus/aggregateentries.cpp
  menus/aggregationmenu.cpp
  menus/commandchecks.cpp
  menus/commandentry.cpp
  menus/feedbackbutton.cpp
  menus/listmenu.cpp
  menus/menubuilder.cpp
  menus/menuentrydictionary.cpp
  menus/menuprefix.cpp
  menus/menutreebuilder.cpp
  menus/menuusecase.cpp
  menus/menuwalker.cpp
  menus/pasteentry.cpp
  menus/selectiontasks.cpp
  menus/taskusecases.cpp
  menus/unwantedhints.cpp
)

ovt_add_tests(ovtzirk_menus_test
  SOURCES menus/aggregationmenu_test.cpp
          menus/commandchecks_test.cpp
          menus/commandentry_test.cpp
          menus/feedbackbutton_test.cpp
          menus/menubuilder_test.cpp
          menus/menuentrydictionary_test.cpp
          menus/menutreebuilder_test.cpp
          menus/menuusecase_test.cpp
          menus/menuwalker_test.cpp
          menus/menuwriting_test.cpp
          menus/pasteentry_test.cpp
          menus/selectiontasks_test.cpp
          menus/taskusecases_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_menus_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
                           OVT_MENUS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/menus")
# The use cases run as the kernel calls them, from the engine library itself;
# the request tests read the telemetry the engine sends.
add_dependencies(ovtzirk_menus_test ovtzirk ovttelemetry)

# The menu use case's fuzz corpus, replayed in every build through its fuzz
# entry over the demo model.
add_executable(ovtzirk_menu_fuzz_replay menus/fuzz/menufuzz.cpp language/fuzz/replay.cpp)
target_link_libraries(ovtzirk_menu_fuzz_replay PRIVATE ovtzirk_static)
target_compile_definitions(ovtzirk_menu_fuzz_replay PRIVATE
                           OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_test(NAME MenuFuzzCorpusReplay
         COMMAND ovtzirk_menu_fuzz_replay ${CMAKE_CURRENT_SOURCE_DIR}/menus/fuzz/corpus)
