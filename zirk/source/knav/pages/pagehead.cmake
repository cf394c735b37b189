# The page's header, breadcrumb, information and event writers.
target_sources(ovtknav_objects PRIVATE
  pages/pagebreadcrumbs.cpp
  pages/pagewriting.cpp)

ovt_add_tests(ovtknav_pagehead_test
  SOURCES pages/pageheader_test.cpp pages/pagebreadcrumbs_test.cpp pages/pageinformation_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_pagehead_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata")
