# The control framework: the context and bases of every control and the
# class table (controlclasses.h, written by gen_controlclasses.py from
# controlclasses.json).
target_sources(ovtknav_objects PRIVATE
  framework/controlmembers.cpp
  framework/controlmenuctx.cpp
  framework/controlparametertext.cpp
  framework/controlrpcctx.cpp
  framework/delegatecontrol.cpp
  framework/optionreaders.cpp
  framework/optiontexts.cpp
  framework/parameterbranch.cpp
  framework/quellbrooksearch.cpp
  framework/stringview.cpp
  framework/uictx.cpp
  framework/uictxslots.cpp
  framework/uicontrolctx.cpp
  framework/uitexttemplate.cpp
  framework/uixmlcontrolctx.cpp
  framework/valuepathvariables.cpp)

ovt_add_tests(ovtknav_framework_test
  SOURCES framework/uictx_test.cpp framework/optionreaders_test.cpp
          framework/controlmenuctx_test.cpp
          framework/quellbrooksearch_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_framework_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

ovt_add_tests(ovtknav_classes_test
  SOURCES framework/controlclasses_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_classes_test PRIVATE
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/framework/testdata")
add_dependencies(ovtknav_classes_test ovtknav)

add_test(NAME knav_controlclasses_generated
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/framework/gen_controlclasses.py
                 --check ${CMAKE_CURRENT_SOURCE_DIR}/framework)
