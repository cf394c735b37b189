# What the kernel and the view layer call around the steps: the step use
# cases of the engine's step classes, the engine information dictionary,
# the overlay path, the switch-out mark and the width shares of layout cells.
target_sources(ovtzirk_objects PRIVATE
  entry/engineinformation.cpp
  entry/stepusecases.cpp
  steps/overlayindex.cpp
  viewcache/switchoutflag.cpp
  viewcache/widthshares.cpp
)

ovt_add_tests(ovtzirk_usecases_test
  SOURCES entry/engineinformation_test.cpp
          entry/stepusecases_test.cpp
          steps/steputilities_test.cpp
          viewcache/widthshares_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_usecases_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_usecases_test ovttelemetry ovtrecordingcontrols)
