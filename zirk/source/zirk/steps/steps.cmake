# The engine stack and the engine state, step bookkeeping (the step limit,
# parameter declarations, argument binding, the state-dictionary guard),
# expression applications and the call context of step use cases.
target_sources(ovtzirk_objects PRIVATE
  steps/engstack.cpp
  steps/engstate.cpp
  steps/expressionapplication.cpp
  steps/parameterdeclarations.cpp
  steps/requeststaterestore.cpp
  steps/stepargumentbinding.cpp
  steps/stepbookkeeping.cpp
  steps/stepcallcontext.cpp
)

ovt_add_tests(ovtzirk_steps_test
  SOURCES steps/engstack_test.cpp
          steps/expressionapplication_test.cpp
          steps/parameterdeclarations_test.cpp
          steps/stepargumentbinding_test.cpp
          steps/stepbookkeeping_test.cpp
          steps/stepcallcontext_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_steps_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_steps_test ovttelemetry ovtrecordingcontrols)
