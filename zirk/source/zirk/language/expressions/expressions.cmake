# Kernel expressions: expression texts, conditions, the failure reports of
# kernel evaluations, the gate for request expressions and the guard that
# hides an expression application's state from an evaluation, and the call
# context the kernel's actions read.
target_sources(ovtzirk_objects PRIVATE
  language/expressions/callcontextscope.cpp
  language/expressions/condition.cpp
  language/expressions/evaluationreport.cpp
  language/expressions/expressiontext.cpp
  language/expressions/safeexpression.cpp
  language/expressions/statedictionaryguard.cpp
)

ovt_add_tests(ovtzirk_expressions_test ISOLATED "the request-expression setting is read once"
  SOURCES language/expressions/callcontextscope_test.cpp
          language/expressions/condition_test.cpp
          language/expressions/safeexpression_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_expressions_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_expressions_test ovttelemetry)
