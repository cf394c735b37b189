# Cookies: the cookie and login settings, plain and protected cookies, the
# public-page password and the content-switch and container cookies.
target_sources(ovtzirk_objects PRIVATE
  front/contentcookies.cpp
  front/cookiesettings.cpp
  front/loginsettings.cpp
  front/protectedcookie.cpp
  front/publicpassword.cpp
  front/requestcookie.cpp
  front/setcookie.cpp
)

ovt_add_tests(ovtzirk_cookies_test
  SOURCES front/contentcookies_test.cpp
          front/cookiesettings_test.cpp
          front/loginsettings_test.cpp
          front/protectedcookie_test.cpp
          front/publicpassword_test.cpp
          front/requestcookie_test.cpp
          front/setcookie_test.cpp
  LIBS ovtzirk_static ovthostcore nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_cookies_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_cookies_test ovttelemetry)
