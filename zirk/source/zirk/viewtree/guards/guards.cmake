# View guards with their checks, the recording of guards over an object
# list, the user-profile filter with its per-request answers, the records
# views are built with and the named-control lookups.
target_sources(ovtzirk_objects PRIVATE
  viewtree/guards/accessguard.cpp
  viewtree/guards/branchfilterguard.cpp
  viewtree/guards/contextright.cpp
  viewtree/guards/displayitemfilterguard.cpp
  viewtree/guards/filtermethod.cpp
  viewtree/guards/filterobjectswithguards.cpp
  viewtree/guards/formguard.cpp
  viewtree/guards/helprootguard.cpp
  viewtree/guards/itemfilterguard.cpp
  viewtree/guards/listviewguard.cpp
  viewtree/guards/multlangguard.cpp
  viewtree/guards/namedcontrol.cpp
  viewtree/guards/objectidentity.cpp
  viewtree/guards/stampedguards.cpp
  viewtree/guards/userprofilefilter.cpp
  viewtree/guards/userprofilefilterguard.cpp
  viewtree/guards/viewbuildrecord.cpp
  viewtree/guards/viewguard.cpp
)

ovt_add_tests(ovtzirk_viewtree_guards_test
  SOURCES
    viewtree/guards/filterguards_test.cpp
    viewtree/guards/filterobjectswithguards_test.cpp
    viewtree/guards/namedcontrol_test.cpp
    viewtree/guards/userprofilefilter_test.cpp
    viewtree/guards/viewguard_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_guards_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
