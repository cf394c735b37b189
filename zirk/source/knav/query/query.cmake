# Search query language: what the framework reads through it so far.
target_sources(ovtknav_objects PRIVATE query/controlname.cpp)

# The readers of posted texts and search operators the value controls share.
target_sources(ovtknav_objects PRIVATE
  query/booleantext.cpp
  query/datetimetext.cpp
  query/enumerationtext.cpp
  query/objecttext.cpp
  query/queryoperatortext.cpp
  query/refusedinput.cpp
  query/stringtext.cpp
  query/textcondition.cpp
  query/timeofday.cpp)

ovt_add_tests(ovtknav_postedtext_test
  SOURCES query/postedtext_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_postedtext_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
