# Request security: the security response headers and content-security
# policies, the CORS and CSRF checks with the origins and white lists they
# compare, and the checks of return values.
target_sources(ovtzirk_objects PRIVATE
  gate/contentsecuritypolicy.cpp
  gate/corscheck.cpp
  gate/csrfcheck.cpp
  gate/origin.cpp
  gate/requestcheckevent.cpp
  gate/returnurl.cpp
  gate/securityheaders.cpp
  gate/whitelist.cpp
)

ovt_add_tests(ovtzirk_security_test
  SOURCES gate/contentsecuritypolicy_test.cpp
          gate/corscheck_test.cpp
          gate/csrfcheck_test.cpp
          gate/origin_test.cpp
          gate/returnurl_test.cpp
          gate/securityheaders_test.cpp
          gate/whitelist_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_security_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_security_test ovttelemetry)
