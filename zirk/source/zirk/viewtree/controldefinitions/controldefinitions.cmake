# Control definitions of attributes (queued from lines, the attribute's
# list or its classes, completed from their control objects), look file
# lists, the widget size of a call, and controls through the thread's
# control caches.
target_sources(ovtzirk_objects PRIVATE
  viewtree/controldefinitions/cachedcontrollookup.cpp
  viewtree/controldefinitions/completecontroldefinition.cpp
  viewtree/controldefinitions/controldefinitionqueue.cpp
  viewtree/controldefinitions/controlwidgetsize.cpp
  viewtree/controldefinitions/lookfilelist.cpp
)

# The control cache tests' own control library.
add_library(ovtcachetestcontrol MODULE viewtree/testdata/cachetestcontrol.cpp)
set_target_properties(ovtcachetestcontrol PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                     VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(ovtcachetestcontrol PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ovtcachetestcontrol PRIVATE ovtweb)

ovt_add_tests(ovtzirk_viewtree_cachedcontrols_test ISOLATED "the control cache keeps its entries"
  SOURCES viewtree/controldefinitions/cachedcontrollookup_test.cpp
  LIBS ovtzirk_static)
add_dependencies(ovtzirk_viewtree_cachedcontrols_test ovtcachetestcontrol ovttelemetry)
target_compile_definitions(ovtzirk_viewtree_cachedcontrols_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtzirk_viewtree_controldefinitions_test
  SOURCES viewtree/controldefinitions/controldefinition_test.cpp
          viewtree/controldefinitions/lookfilelist_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_controldefinitions_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
