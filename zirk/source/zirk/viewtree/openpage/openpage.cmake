# The open page of an application view, the item containers with their
# focus, current and active items, the hidden pages, the preparation of the
# pages for a request and the least forms of the item preparation steps.
target_sources(ovtzirk_objects PRIVATE
  viewtree/openpage/currentitem.cpp
  viewtree/openpage/hiddenviews.cpp
  viewtree/openpage/openpage.cpp
  viewtree/openpage/pagematch.cpp
  viewtree/openpage/pagevisibility.cpp
)

ovt_add_tests(ovtzirk_viewtree_openpage_test
  SOURCES viewtree/openpage/itemcontainer_test.cpp
          viewtree/openpage/openpage_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_openpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
