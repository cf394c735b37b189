# The public pages: the public request entry with its URL, refusals and
# answers, the public page use case, the page context with its frame and
# shell, the base path of the site, the share filter of a public request,
# the children a shared object shows with their counts and cell texts, and
# the records the page writer works with.
target_sources(ovtzirk_objects PRIVATE
  public/objectinfoform.cpp
  public/publicanswer.cpp
  public/publicbasepath.cpp
  public/publicchannel.cpp
  public/publicchildren.cpp
  public/publiccolumntexts.cpp
  public/publicframe.cpp
  public/publicpage.cpp
  public/publicpagewriter.cpp
  public/publicrefusal.cpp
  public/publicrequest.cpp
  public/publicshell.cpp
  public/publicui.cpp
  public/publicuiusecase.cpp
  public/publicurl.cpp
  public/sessiontoken.cpp
  public/tokencaller.cpp
  public/tokenerror.cpp
  public/tokensessions.cpp
  public/tokenusecases.cpp
)

ovt_add_tests(ovtzirk_public_test
  SOURCES public/objectinfoform_test.cpp
          public/publicpagewriter_test.cpp
          public/publicpages_test.cpp
          public/publicrequest_test.cpp
          public/publicui_test.cpp
          public/sessiontoken_test.cpp
          public/tokenerror_test.cpp
          public/tokenusecases_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_public_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
