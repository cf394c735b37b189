# The items of a view's pages written through their own controls, made by
# ProgID from the recording controls.
ovt_add_tests(ovtzirk_generation_pageitems_test
  SOURCES generation/pipeline/pageitems_test.cpp
          generation/testing/recordingpagecontrol.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_generation_pageitems_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_generation_pageitems_test ovttelemetry ovtrecordingcontrols)
