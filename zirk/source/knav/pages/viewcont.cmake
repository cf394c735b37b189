# The view container: the frame of a page, document or preview and its
# address and title.
target_sources(ovtknav_objects PRIVATE
  pages/viewcontaddress.cpp
  pages/xmlviewcont.cpp)

ovt_add_tests(ovtknav_viewcont_test
  SOURCES pages/xmlviewcont_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_viewcont_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
