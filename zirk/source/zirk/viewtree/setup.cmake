# Helper "setup": item settings and flag words, item predicates, property
# entries and branch targets, view entries and the set-up of items.
target_sources(ovtzirk_objects PRIVATE
  viewtree/branchtargets.cpp
  viewtree/entryvaluescope.cpp
  viewtree/itempredicates.cpp
  viewtree/itemproperty.cpp
  viewtree/itemsettings.cpp
  viewtree/itemsetup.cpp
  viewtree/scopeflags.cpp
  viewtree/viewentry.cpp
)

ovt_add_tests(ovtzirk_viewtree_setup_test
  SOURCES
    viewtree/branchtargets_test.cpp
    viewtree/itempredicates_test.cpp
    viewtree/itemproperty_test.cpp
    viewtree/itemsettings_test.cpp
    viewtree/itemsetup_test.cpp
    viewtree/scopeflags_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_setup_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
