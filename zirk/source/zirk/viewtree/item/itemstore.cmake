# Storing the values an item receives: posted values along its attribute
# path or through its control, and values chosen through its branches.
target_sources(ovtzirk_objects PRIVATE
  viewtree/item/itemcustomwrite.cpp
  viewtree/item/itemstore.cpp
)

ovt_add_tests(ovtzirk_viewtree_itemstore_test
  SOURCES viewtree/item/itemstore_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_itemstore_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_viewtree_itemstore_test ovttelemetry)
