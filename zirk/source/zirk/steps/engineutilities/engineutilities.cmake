# The engine's small utilities: access modes of objects and values, the
# class applications as the engine asks for them, and the record of one
# engine-stack frame.
target_sources(ovtzirk_objects PRIVATE
  steps/engineutilities/accessmode.cpp
  steps/engineutilities/classappcall.cpp
  steps/engineutilities/stackframesrecord.cpp
)

ovt_add_tests(ovtzirk_engineutilities_test ISOLATED "the class mode stays as a test set it"
  SOURCES steps/engineutilities/accessmode_test.cpp
          steps/engineutilities/classappcall_test.cpp
          steps/engineutilities/stackframesrecord_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_engineutilities_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_engineutilities_test ovttelemetry)
