# The preparation of client files below a root directory: the prepared-file
# writer, dispatchers and themes with their combined files, client libraries
# and control classes, symbol images.
target_sources(ovtzirk_objects PRIVATE
  resources/cacheclear.cpp
  resources/clientlibrary.cpp
  resources/combinedfiles.cpp
  resources/constantsubstitution.cpp
  resources/dispatcherpreparation.cpp
  resources/entrykind.cpp
  resources/fileentry.cpp
  resources/folderlocks.cpp
  resources/lookelements.cpp
  resources/preparecontext.cpp
  resources/preparedentry.cpp
  resources/preparedfiletable.cpp
  resources/preparedfilewriter.cpp
  resources/preparethread.cpp
  resources/schemacompression.cpp
  resources/symbolpreparation.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytzip)

ovt_add_tests(ovtzirk_clientfiles_test ISOLATED "the themes cache and its table are kept per process"
  SOURCES resources/clientlibrary_test.cpp
          resources/democlientfiles_test.cpp
          resources/dispatcherpreparation_test.cpp
          resources/preparedfilewriter_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_clientfiles_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_clientfiles_test ovttelemetry ovtzirk)

# The cache clear and the preparation thread, whose marks are kept per
# process.
ovt_add_tests(ovtzirk_cacheclear_test ISOLATED "the preparation thread's marks are kept per process"
  SOURCES resources/cacheclear_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_cacheclear_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_cacheclear_test ovttelemetry)
