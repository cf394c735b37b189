# The helpers the environment and portal libraries both compile in: a static
# library built as their own objects are (hidden visibility, position
# independent), so that each library holds its own copy, with its own
# kernel reference caches. Headers are reached as "envshared/<file>.h".
add_library(ovtenvshared STATIC
  ${CMAKE_CURRENT_LIST_DIR}/kernelcalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kernelvalues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/owntransaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/requestobjects.cpp)
set_target_properties(ovtenvshared PROPERTIES POSITION_INDEPENDENT_CODE ON
                                              CXX_VISIBILITY_PRESET hidden
                                              VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(ovtenvshared PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(ovtenvshared PUBLIC ovtweb)

ovt_add_tests(ovtenvshared_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/envshared_test.cpp
  LIBS ovtenvshared nlohmann_json::nlohmann_json)
target_compile_definitions(ovtenvshared_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
