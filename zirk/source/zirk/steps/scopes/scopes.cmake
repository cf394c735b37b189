# Transaction scopes, commits with relock, the kernel's commit of the root,
# the scope dictionaries, the user-interface entries recorded for after a
# commit and the value of the current control.
target_sources(ovtzirk_objects PRIVATE
  steps/scopes/currentcontrolvalue.cpp
  steps/scopes/commitroot.cpp
  steps/scopes/postcommitui.cpp
  steps/scopes/scopedictionaries.cpp
  steps/scopes/transactionscope.cpp
)

ovt_add_tests(ovtzirk_scopes_test
  SOURCES steps/scopes/commitroot_test.cpp
          steps/scopes/postcommitui_test.cpp
          steps/scopes/scopedictionaries_test.cpp
          steps/scopes/transactionscope_test.cpp
  LIBS ovtzirk_static nlohmann_json::nlohmann_json)
target_compile_definitions(ovtzirk_scopes_test PRIVATE OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
add_dependencies(ovtzirk_scopes_test ovttelemetry)
