# The set-up of items: item settings and flag words, item predicates, property
# entries and branch targets, view entries and the set-up of items.
target_sources(ovtzirk_objects PRIVATE
  viewtree/setup/applicationbranches.cpp
  viewtree/setup/branchtargets.cpp
  viewtree/setup/controldefinition.cpp
  viewtree/setup/controlparameter.cpp
  viewtree/setup/entryvaluescope.cpp
  viewtree/setup/enumerationsetting.cpp
  viewtree/setup/itemcontrolwriter.cpp
  viewtree/setup/itemproperty.cpp
  viewtree/setup/itemsettings.cpp
  viewtree/setup/templatebranchentry.cpp
  viewtree/setup/templatetext.cpp
  viewtree/setup/viewentry.cpp
)

ovt_add_tests(ovtzirk_viewtree_setup_test
  SOURCES
    viewtree/setup/applicationbranches_test.cpp
    viewtree/setup/branchtargets_test.cpp
    viewtree/setup/controlparameter_test.cpp
    viewtree/setup/entryvaluescope_test.cpp
    viewtree/setup/enumerationsetting_test.cpp
    viewtree/setup/itembranchapps_test.cpp
    viewtree/setup/itempredicates_test.cpp
    viewtree/setup/itemproperty_test.cpp
    viewtree/setup/itemsettings_test.cpp
    viewtree/setup/itemsetup_test.cpp
    viewtree/setup/scopeflags_test.cpp
    viewtree/setup/templatetext_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_setup_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
