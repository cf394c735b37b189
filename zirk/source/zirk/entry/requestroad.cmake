# The request entry (OVTZIRKProcessRequest) and the stages of its road.
target_sources(ovtzirk_objects PRIVATE
  entry/argumentorheader.cpp
  entry/argumenttext.cpp
  entry/pagesettings.cpp
  entry/requestanswer.cpp
  entry/requestentry.cpp
  entry/requestlanguage.cpp
  entry/requestlogin.cpp
  entry/requestoperations.cpp
  entry/requestroad.cpp
  entry/requestsecurity.cpp
  entry/requestsession.cpp
  entry/requeststartup.cpp
)

# The road over a test host, with the kernel's actions scripted; "k" and "x"
# also against the build's ovtstatesvc.
ovt_add_tests(ovtzirk_requestentry_test
  SOURCES entry/requestentry_test.cpp
          entry/requestentry_e2e_test.cpp
          appstate/testing/scriptedstateservice.cpp
  LIBS ovtzirk_static ovthostcore ovtstatesvc_testing ovtwyttp nlohmann_json::nlohmann_json
       PkgConfig::LIBMICROHTTPD)
target_compile_definitions(ovtzirk_requestentry_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_requestentry_test ovttelemetry ovtstatesvc)
