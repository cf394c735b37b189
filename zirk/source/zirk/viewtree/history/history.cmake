# The breadcrumb trail, object versions and time travel, compared objects.
target_sources(ovtzirk_objects PRIVATE
  viewtree/history/breadcrumb.cpp
  viewtree/history/breadcrumbentry.cpp
  viewtree/history/breadcrumbposition.cpp
  viewtree/history/comparedobjects.cpp
  viewtree/history/objectversion.cpp
)

ovt_add_tests(ovtzirk_viewtree_history_test
  SOURCES
    viewtree/history/breadcrumb_test.cpp
    viewtree/history/breadcrumbposition_test.cpp
    viewtree/history/comparedobjects_test.cpp
    viewtree/history/objectversion_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_history_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
