# The page's header, breadcrumb, information and event writers.
target_sources(ovtknav_objects PRIVATE
  pages/pagebreadcrumbs.cpp)

ovt_add_tests(ovtknav_pagehead_test
  SOURCES pages/pageheader_test.cpp pages/pagebreadcrumbs_test.cpp pages/pageinformation_test.cpp
          pages/pagehead_golden_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_pagehead_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata")
# The goldens are what the browser side reads: well-formed XML and JSON.
add_test(NAME knav_pagehead_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata/pagehead.xml)
add_test(NAME knav_pagehead_golden_json
         COMMAND ${Python3_EXECUTABLE} -m json.tool ${CMAKE_CURRENT_SOURCE_DIR}/pages/testdata/pagehead.json)
