# The COM entry points, module load and unload, the request entry, the
# header use cases and the trace-buffer service over the thread's engine
# service object.
target_sources(ovtzirk_objects PRIVATE
  entry/engview.cpp
  entry/headerusecases.cpp
  entry/modulelifetime.cpp
  entry/ovtzirk.cpp
  entry/trcbufferusecase.cpp
)
# Its load-time constructor sets the module up; batched with other files, it
# would run in every test program that needs one of them.
set_source_files_properties(entry/modulelifetime.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# Module load and unload, through the shared library itself.
ovt_add_tests(ovtzirk_test SOURCES entry/modulelifetime_test.cpp LIBS ovtweb)
add_dependencies(ovtzirk_test ovtzirk)

ovt_add_tests(ovtzirk_entry_test
  SOURCES entry/headerusecases_test.cpp
          entry/trcbufferusecase_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_entry_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_entry_test ovttelemetry)
