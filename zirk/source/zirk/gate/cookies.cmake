# Cookies: the cookie and login settings, plain and protected cookies, the
# public-page password, the cipher of public-access cookies and the content-switch and container cookies.
target_sources(ovtzirk_objects PRIVATE
  gate/contentcookies.cpp
  gate/cookiesettings.cpp
  gate/loginsettings.cpp
  gate/protectedcookie.cpp
  gate/publiccookie.cpp
  gate/publicpassword.cpp
  gate/requestcookie.cpp
  gate/setcookie.cpp
)

ovt_add_tests(ovtzirk_cookies_test
  SOURCES gate/contentcookies_test.cpp
          gate/cookiesettings_test.cpp
          gate/loginsettings_test.cpp
          gate/protectedcookie_test.cpp
          gate/publiccookie_test.cpp
          gate/publicpassword_test.cpp
          gate/requestcookie_test.cpp
          gate/setcookie_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_cookies_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_cookies_test ovttelemetry)
