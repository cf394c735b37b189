# Step bookkeeping: the step limit, parameter declarations, argument binding
# and the state-dictionary guard.
target_sources(ovtzirk_objects PRIVATE
  steps/parameterdeclarations.cpp
  steps/stepargumentbinding.cpp
  steps/stepbookkeeping.cpp
)

ovt_add_tests(ovtzirk_steps_test
  SOURCES steps/parameterdeclarations_test.cpp
          steps/stepargumentbinding_test.cpp
          steps/stepbookkeeping_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_steps_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_steps_test ovttelemetry)
