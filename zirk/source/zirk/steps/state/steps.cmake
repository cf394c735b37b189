# The engine stack and the engine state, step bookkeeping (the step limit,
# parameter declarations, argument binding, the state-dictionary guard),
# expression applications and the call context of step use cases.
target_sources(ovtzirk_objects PRIVATE
  steps/state/engstate.cpp
  steps/state/explorebranch.cpp
  steps/state/expressionapplication.cpp
  steps/state/parameterdeclarations.cpp
  steps/state/requeststaterestore.cpp
  steps/state/runningrequest.cpp
  steps/state/stepargumentbinding.cpp
  steps/state/stepbookkeeping.cpp
  steps/state/stepcallcontext.cpp
)

ovt_add_tests(ovtzirk_steps_test
  SOURCES steps/state/explorebranch_test.cpp
          steps/state/expressionapplication_test.cpp
          steps/state/parameterdeclarations_test.cpp
          steps/state/stepargumentbinding_test.cpp
          steps/state/stepbookkeeping_test.cpp
          steps/state/stepcallcontext_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_steps_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_steps_test ovttelemetry ovtrecordingcontrols)

ovt_add_tests(ovtzirk_engstate_test ISOLATED "the request-expression setting is read once"
  SOURCES steps/state/engstate_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_engstate_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_engstate_test ovttelemetry)
