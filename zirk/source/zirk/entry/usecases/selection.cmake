# The selection of a list, kept per transaction and handed to the running
# request.
target_sources(ovtzirk_objects PRIVATE
  entry/usecases/selectionusecase.cpp
)

ovt_add_tests(ovtzirk_selection_usecase_test
  SOURCES entry/usecases/selectionusecase_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_selection_usecase_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_selection_usecase_test ovtzirk)
