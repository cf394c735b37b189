# The request-context use cases over the request running on the thread, and
# the start and stop of an application the kernel runs for a request: its
# start dictionary from the request, its commit, the application after the
# commit, its answer and the deletions it leaves.
target_sources(ovtzirk_objects PRIVATE
  entry/startstop/applicationstart.cpp
  entry/startstop/applicationstop.cpp
  entry/startstop/requestcontextusecases.cpp
  entry/startstop/stopanswer.cpp
)

ovt_add_tests(ovtzirk_startstop_test
  SOURCES entry/startstop/applicationstartstop_test.cpp
          entry/startstop/requestcontextusecases_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_startstop_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_startstop_test ovttelemetry)
