# Request security: the security response headers and content-security
# policies, the CORS and CSRF checks with the origins and white lists they
# compare, and the checks of return values.
target_sources(ovtzirk_objects PRIVATE
  front/contentsecuritypolicy.cpp
  front/corscheck.cpp
  front/csrfcheck.cpp
  front/origin.cpp
  front/requestcheckevent.cpp
  front/returnurl.cpp
  front/securityheaders.cpp
  front/whitelist.cpp
)

ovt_add_tests(ovtzirk_security_test
  SOURCES front/contentsecuritypolicy_test.cpp
          front/corscheck_test.cpp
          front/csrfcheck_test.cpp
          front/origin_test.cpp
          front/returnurl_test.cpp
          front/securityheaders_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_security_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_security_test ovttelemetry)
