# The script widget and the in-place area.
target_sources(ovtknav_objects PRIVATE
  pages/xmlinplace.cpp
  pages/xmljquery.cpp)

ovt_add_tests(ovtknav_widgets_test
  SOURCES pages/xmljquery_test.cpp pages/xmlinplace_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
# The kernel event log fixture of the engine's tests.
target_include_directories(ovtknav_widgets_test PRIVATE ${CMAKE_SOURCE_DIR}/zirk/source/zirk)
target_compile_definitions(ovtknav_widgets_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
