# The COM entry points, module load and unload with the service start's
# preload and asynchronous execution, the header use cases and the
# trace-buffer service over the thread's engine service object.
target_sources(ovtzirk_objects PRIVATE
  entry/module/asyncexec.cpp
  entry/module/servicestart.cpp
  entry/module/engview.cpp
  entry/module/headerusecases.cpp
  entry/module/modulelifetime.cpp
  entry/module/ovtzirk.cpp
  entry/module/trcbufferusecase.cpp
)
# Its load-time constructor sets the module up; batched with other files, it
# would run in every test program that needs one of them.
set_source_files_properties(entry/module/modulelifetime.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Module load and unload, through the shared library itself.
ovt_add_tests(ovtzirk_test SOURCES entry/module/modulelifetime_test.cpp LIBS ovtweb)
add_dependencies(ovtzirk_test ovtzirk)

ovt_add_tests(ovtzirk_entry_test
  SOURCES entry/module/headerusecases_test.cpp
          entry/module/trcbufferusecase_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_entry_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_entry_test ovttelemetry)

# The library lifecycle around the job pool: the service start's preload,
# the shutdown, asynchronous and in-service execution.
ovt_add_tests(ovtzirk_lifecycle_test ISOLATED "the job pool's workers stay alive"
  SOURCES entry/module/asyncexec_test.cpp
          entry/module/modulestate_test.cpp
          entry/module/servicestart_test.cpp
          entry/module/shutdownlibrary_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_lifecycle_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_lifecycle_test ovttelemetry)
