# The breadcrumb trail, object versions and time travel, compared objects.
target_sources(ovtzirk_objects PRIVATE
  viewtree/breadcrumb.cpp
  viewtree/breadcrumbentry.cpp
  viewtree/breadcrumbposition.cpp
  viewtree/comparedobjects.cpp
  viewtree/objectversion.cpp
)

ovt_add_tests(ovtzirk_viewtree_history_test
  SOURCES
    viewtree/breadcrumb_test.cpp
    viewtree/breadcrumbposition_test.cpp
    viewtree/comparedobjects_test.cpp
    viewtree/objectversion_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_history_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
