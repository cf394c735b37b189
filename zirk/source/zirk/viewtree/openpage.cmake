# The open page of an application view, the zoom target it consults, the
# item containers with their focus, current and active items, the hidden
# pages, and the least forms of the item preparation steps.
target_sources(ovtzirk_objects PRIVATE
  viewcache/zoomtarget.cpp
  viewtree/currentitem.cpp
  viewtree/hiddenviews.cpp
  viewtree/itemcontainer.cpp
  viewtree/itempreparation.cpp
  viewtree/itemvaluesequal.cpp
  viewtree/openpage.cpp
  viewtree/pagematch.cpp
  viewtree/pagevisibility.cpp
)

ovt_add_tests(ovtzirk_viewtree_openpage_test
  SOURCES viewcache/zoomtarget_test.cpp
          viewtree/itemcontainer_test.cpp
          viewtree/openpage_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_viewtree_openpage_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
