# The set-up of items: item settings and flag words, item predicates, property
# entries and branch targets, view entries and the set-up of items.
target_sources(ovtzirk_objects PRIVATE
  viewtree/applicationbranches.cpp
  viewtree/branchtargets.cpp
  viewtree/controldefinition.cpp
  viewtree/controlparameter.cpp
  viewtree/entryvaluescope.cpp
  viewtree/itembranchapps.cpp
  viewtree/itemcontrolwriter.cpp
  viewtree/itempredicates.cpp
  viewtree/itemproperty.cpp
  viewtree/itemsettings.cpp
  viewtree/itemsetup.cpp
  viewtree/scopeflags.cpp
  viewtree/templatebranchentry.cpp
  viewtree/templatetext.cpp
  viewtree/viewentry.cpp
)

ovt_add_tests(ovtzirk_viewtree_setup_test
  SOURCES
    viewtree/applicationbranches_test.cpp
    viewtree/branchtargets_test.cpp
    viewtree/controlparameter_test.cpp
    viewtree/itembranchapps_test.cpp
    viewtree/itempredicates_test.cpp
    viewtree/itemproperty_test.cpp
    viewtree/itemsettings_test.cpp
    viewtree/itemsetup_test.cpp
    viewtree/scopeflags_test.cpp
    viewtree/templatetext_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_setup_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
