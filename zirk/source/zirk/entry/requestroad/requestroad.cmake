# The request entry (OVTZIRKProcessRequest) and the stages of its road.
target_sources(ovtzirk_objects PRIVATE
  entry/requestroad/argumentorheader.cpp
  entry/requestroad/argumenttext.cpp
  entry/requestroad/pagesettings.cpp
  entry/requestroad/requestanswer.cpp
  entry/requestroad/requestentry.cpp
  entry/requestroad/requestlanguage.cpp
  entry/requestroad/requestlogin.cpp
  entry/requestroad/requestoperations.cpp
  entry/requestroad/requestroad.cpp
  entry/requestroad/requestsecurity.cpp
  entry/requestroad/requestsession.cpp
  entry/requestroad/requeststartup.cpp
)

# The road over a test host, with the kernel's actions scripted; "k" and "x"
# also against the build's ovtstatesvc.
ovt_add_tests(ovtzirk_requestentry_test
  SOURCES entry/requestroad/requestentry_test.cpp
          entry/requestroad/requestentry_e2e_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovthostcore ovtstatesvc_testing ovtwyttp nlohmann_json::nlohmann_json
       PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_requestentry_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_requestentry_test ovttelemetry ovtstatesvc)
