# The breadcrumb use cases, tested through the kernel from the engine
# library itself.
target_sources(ovtzirk_objects PRIVATE
  entry/usecases/breadcrumbusecases.cpp
)

ovt_add_tests(ovtzirk_breadcrumb_usecases_test
  SOURCES entry/usecases/breadcrumbusecases_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_breadcrumb_usecases_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_breadcrumb_usecases_test ovtzirk)
