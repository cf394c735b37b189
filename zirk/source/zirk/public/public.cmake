# The public pages: the base path of the site, the share filter of a public
# request, the children a shared object shows with their counts and cell
# texts, and the records the page writer works with.
target_sources(ovtzirk_objects PRIVATE
  public/objectinfoform.cpp
  public/publicbasepath.cpp
  public/publicchildren.cpp
  public/publicpagewriter.cpp
  public/publiccolumntexts.cpp
)

ovt_add_tests(ovtzirk_public_test
  SOURCES public/objectinfoform_test.cpp
          public/publicpagewriter_test.cpp
          public/publicui_test.cpp
  LIBS ovtzirk_static)
target_compile_definitions(ovtzirk_public_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
