# The explanation reader and the explanations of one object with its
# configured help links.
target_sources(ovtzirk_objects PRIVATE
  viewtree/explanations/explanationreader.cpp
  viewtree/explanations/explanationloader.cpp
)

ovt_add_tests(ovtzirk_objectexplanations_test
  SOURCES viewtree/explanations/objectexplanations_test.cpp
          viewtree/explanations/explanationreader_test.cpp
  LIBS ovtzirk_static ovthostcore)
target_compile_definitions(ovtzirk_objectexplanations_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
