# The preparation of client files below a root directory: the prepared-file
# writer, dispatchers and themes with their combined files, client libraries
# and control classes (symbol images are in resources/symbols/, tested
# here); the cache clear and the preparation thread.
target_sources(ovtzirk_objects PRIVATE
  resources/clientfiles/cacheclear.cpp
  resources/clientfiles/clientlibrary.cpp
  resources/clientfiles/combinedfiles.cpp
  resources/clientfiles/concernedthemes.cpp
  resources/clientfiles/constantsubstitution.cpp
  resources/clientfiles/dispatcherpreparation.cpp
  resources/clientfiles/entrykind.cpp
  resources/clientfiles/fileentry.cpp
  resources/clientfiles/folderlocks.cpp
  resources/clientfiles/lookelements.cpp
  resources/clientfiles/preparecontext.cpp
  resources/clientfiles/preparedentry.cpp
  resources/clientfiles/preparedfiletable.cpp
  resources/clientfiles/preparedfilewriter.cpp
  resources/clientfiles/preparethread.cpp
  resources/clientfiles/schemacompression.cpp
)
target_link_libraries(ovtzirk_objects PUBLIC ovtwytzip)

ovt_add_tests(ovtzirk_clientfiles_test ISOLATED "the themes cache and its table are kept per process"
  SOURCES resources/clientfiles/clientlibrary_test.cpp
          resources/clientfiles/democlientfiles_test.cpp
          resources/clientfiles/dispatcherpreparation_test.cpp
          resources/clientfiles/preparedfilewriter_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_clientfiles_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_RESOURCES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/resources")
add_dependencies(ovtzirk_clientfiles_test ovttelemetry ovtzirk)

# The cache clear and the preparation thread, whose marks are kept per
# process.
ovt_add_tests(ovtzirk_cacheclear_test ISOLATED "the preparation thread's marks are kept per process"
  SOURCES resources/clientfiles/cacheclear_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_cacheclear_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_cacheclear_test ovttelemetry)
