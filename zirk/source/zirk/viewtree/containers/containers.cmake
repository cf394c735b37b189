# The control containers: the creation of their controls, the binding of the
# role interfaces, the controls' template files, and the writer calls made in
# the containers' writer scopes.
target_sources(ovtzirk_objects PRIVATE
  viewtree/containers/vccreate.cpp
  viewtree/containers/vctemplate.cpp
  viewtree/containers/writercalls.cpp
)

ovt_add_tests(ovtzirk_viewtree_containers_test
  SOURCES viewtree/containers/vc_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_containers_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_containers_test ovttelemetry)
