# The background job pool: its commands, workers and job status.
target_sources(ovtzirk_objects PRIVATE
  state/asyncjobcommand.cpp
  state/asyncjobpool.cpp
  state/asyncjobstatus.cpp
  state/countsetting.cpp
)

ovt_add_tests(ovtzirk_jobs_test
  SOURCES state/asyncjobpool_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_jobs_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
