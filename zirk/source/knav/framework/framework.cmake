# The control framework: the context and bases of every control.
target_sources(ovtknav_objects PRIVATE
  framework/uictx.cpp
  framework/uicontrolctx.cpp
  framework/uixmlcontrolctx.cpp)

ovt_add_tests(ovtknav_framework_test
  SOURCES framework/uictx_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_framework_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
