# Request input: value lists and query arguments, the body reader with
# URL-encoded and multipart bodies and uploads, trusted reverse proxies, the
# literal reader of request text, and their use cases.
target_sources(ovtzirk_objects PRIVATE
  front/callurl.cpp
  front/formdata.cpp
  front/headerparameters.cpp
  front/hosttext.cpp
  front/importcheck.cpp
  front/ipaddress.cpp
  front/literalreader.cpp
  front/multipartparser.cpp
  front/proxyusecases.cpp
  front/readbuffer.cpp
  front/requestinput.cpp
  front/requestvaluelist.cpp
  front/startarguments.cpp
  front/tmpdirectory.cpp
  front/trustedproxies.cpp
  front/trustedremoteaddress.cpp
  front/uploaddirectories.cpp
  front/urlencodedreader.cpp
  front/configreader.cpp
  front/webconfig.cpp
)

ovt_add_tests(ovtzirk_input_test
  SOURCES front/formdata_test.cpp
          front/headerparameters_test.cpp
          front/literalreader_test.cpp
          front/multipartparser_test.cpp
          front/readbuffer_test.cpp
          front/requestinput_test.cpp
          front/requestvaluelist_test.cpp
          front/startarguments_test.cpp
          front/trustedremoteaddress_test.cpp
          front/urlencodedreader_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_input_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_FRONT_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/front/testdata")
add_dependencies(ovtzirk_input_test ovttelemetry)
