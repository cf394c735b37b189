# The step interpreter: dispatch, step sequences, application runs, the
# simple steps' executors.
target_sources(ovtzirk_objects PRIVATE
  steps/applicationrun.cpp
  steps/stepexecutors.cpp
  steps/stepsequence.cpp
)

ovt_add_tests(ovtzirk_engine_test ISOLATED "the request-expression setting is read once"
  SOURCES steps/applicationrun_test.cpp
          steps/engstate_test.cpp
          steps/stepexecutors_test.cpp
          steps/stepsequence_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_engine_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_engine_test ovttelemetry)
