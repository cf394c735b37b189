# The tests of the lists, one program for the area's groups.
ovt_add_tests(ovtzirk_lists_test
  SOURCES lists/context/inplaceactionlog_test.cpp
          lists/context/listcolumns_test.cpp
          lists/context/listcontext_test.cpp
          lists/context/listcells_test.cpp
          lists/context/listrows_test.cpp
          lists/context/valuelistcontext_test.cpp
          lists/checks/commonattributes_test.cpp
          lists/columns/columnitems_test.cpp
          lists/columns/displayview_test.cpp
          lists/columns/searchresultview_test.cpp
          lists/checks/fieldaccess_test.cpp
          lists/checks/itemstatechecks_test.cpp
          lists/loading/itemattributeload_test.cpp
          lists/preparation/fieldlocators_test.cpp
          lists/preparation/formviews_test.cpp
          lists/preparation/itempreparation_test.cpp
          lists/preparation/preparechildren_test.cpp
          lists/preparation/preparepages_test.cpp
          lists/query/querytext_test.cpp
          lists/query/readviewquery_test.cpp
          lists/search/listsearch_test.cpp
          lists/sorting/comparedefault_test.cpp
          lists/sorting/listsort_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_lists_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_PYTHON="/usr/bin/python3")
add_dependencies(ovtzirk_lists_test ovttelemetry)
