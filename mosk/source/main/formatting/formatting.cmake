# The use cases that turn numbers into texts.
target_sources(ovtmosk_objects PRIVATE
  formatting/bytecount.cpp
  formatting/calendardate.cpp
  formatting/formatbytes.cpp
  formatting/timeinterval.cpp
  formatting/timenumpart.cpp
  formatting/timephraseparse.cpp
  formatting/timephraseset.cpp
  formatting/timetexts.cpp)

# Run as the kernel calls them, through the model's bindings.
ovt_add_tests(ovtmosk_formatting_test
  SOURCES formatting/formatting_test.cpp formatting/timephrase_test.cpp
  LIBS ovtmosk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtmosk_formatting_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtmosk_formatting_test ovtmosk)
