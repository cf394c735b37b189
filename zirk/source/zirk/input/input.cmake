# Request input: value lists and query arguments, the body reader with
# URL-encoded and multipart bodies and uploads, trusted reverse proxies, the
# literal reader of request text, and their use cases.
target_sources(ovtzirk_objects PRIVATE
  input/callurl.cpp
  input/definedattribute.cpp
  input/formdata.cpp
  input/headerparameters.cpp
  input/hosttext.cpp
  input/inputerror.cpp
  input/literalreader.cpp
  input/multipartparser.cpp
  input/numberlist.cpp
  input/partheaders.cpp
  input/proxyusecases.cpp
  input/readbuffer.cpp
  input/requestinput.cpp
  input/requestvaluelist.cpp
  input/startarguments.cpp
  input/trustedproxies.cpp
  input/trustedremoteaddress.cpp
  input/uploadstore.cpp
  input/urlencodedreader.cpp
  input/configreader.cpp
  input/webconfig.cpp
)
# IP networks and the X-Forwarded-For walk, which the host shares.
target_link_libraries(ovtzirk_objects PUBLIC ovtaddresses)

ovt_add_tests(ovtzirk_input_test
  SOURCES input/definedattribute_test.cpp
          input/formdata_test.cpp
          input/headerparameters_test.cpp
          input/hostinput_test.cpp
          input/hosttext_test.cpp
          input/literalreader_test.cpp
          input/multipartparser_test.cpp
          input/numberlist_test.cpp
          input/partheaders_test.cpp
          input/readbuffer_test.cpp
          input/requestinput_test.cpp
          input/requestvaluelist_test.cpp
          input/startarguments_test.cpp
          input/trustedremoteaddress_test.cpp
          input/uploadstore_test.cpp
          input/urlencodedreader_test.cpp
  LIBS ovtzirk_static ovthostcore ovtwyttp nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_input_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_INPUT_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/input/testdata")
add_dependencies(ovtzirk_input_test ovttelemetry)
