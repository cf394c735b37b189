# An item's template branches: the walk that writes them, the texts the page
# collects from them, and the value and search fields they wrap.
target_sources(ovtzirk_objects PRIVATE
  viewtree/item/itembranches.cpp
  viewtree/item/itemfields.cpp
)

ovt_add_tests(ovtzirk_viewtree_itembranches_test
  SOURCES viewtree/item/itembranches_test.cpp
          viewtree/item/itemfields_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_itembranches_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_itembranches_test ovttelemetry)
