# The background job pool, and the library lifecycle and use cases around
# it: the service start's preload, the shutdown, asynchronous and
# in-service execution.
target_sources(ovtzirk_objects PRIVATE
  state/asyncjobcommand.cpp
  state/asyncjobpool.cpp
  state/asyncjobstatus.cpp
  state/countsetting.cpp
  entry/asyncexec.cpp
  entry/servicestart.cpp
)

ovt_add_tests(ovtzirk_jobs_test
  SOURCES state/asyncjobpool_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_jobs_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtzirk_lifecycle_test ISOLATED "the job pool's workers stay alive"
  SOURCES entry/asyncexec_test.cpp
          entry/modulestate_test.cpp
          entry/servicestart_test.cpp
          entry/shutdownlibrary_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_lifecycle_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_lifecycle_test ovttelemetry)
