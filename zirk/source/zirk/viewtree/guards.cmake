# View guards with their checks, the recording of guards over an object
# list, the user-profile filter with its per-request answers, the records
# views are built with and the named-control lookups.
target_sources(ovtzirk_objects PRIVATE
  viewtree/accessguard.cpp
  viewtree/branchfilterguard.cpp
  viewtree/displayitemfilterguard.cpp
  viewtree/filtermethod.cpp
  viewtree/filterobjectswithguards.cpp
  viewtree/formguard.cpp
  viewtree/helprootguard.cpp
  viewtree/itemfilterguard.cpp
  viewtree/listviewguard.cpp
  viewtree/multlangguard.cpp
  viewtree/namedcontrol.cpp
  viewtree/objectidentity.cpp
  viewtree/listsearch.cpp
  viewtree/stampedguards.cpp
  viewtree/templatecategory.cpp
  viewtree/userprofilefilter.cpp
  viewtree/userprofilefilterguard.cpp
  viewtree/viewbuildrecord.cpp
  viewtree/viewguard.cpp
)

ovt_add_tests(ovtzirk_viewtree_guards_test
  SOURCES
    viewtree/filterguards_test.cpp
    viewtree/filterobjectswithguards_test.cpp
    viewtree/namedcontrol_test.cpp
    viewtree/userprofilefilter_test.cpp
    viewtree/viewguard_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_viewtree_guards_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
