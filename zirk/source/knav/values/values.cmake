# Value controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE values/controlparametertext.cpp)
# The generic field control and the value text formatters, inputs, parsers
# and search-operator pieces every value control shares.
target_sources(ovtknav_objects PRIVATE
  values/inputelement.cpp
  values/numbertext.cpp
  values/operatormenu.cpp
  values/queryoperatortext.cpp
  values/queryrelation.cpp
  values/retainedinput.cpp
  values/stringvaluecontext.cpp
  values/uitextnumeric.cpp
  values/uitextstring.cpp
  values/uitexttemplate.cpp
  values/xmlbase.cpp
  values/xmlbaseobjects.cpp
  values/xmlbaseread.cpp
  values/xmlbaserequest.cpp)

ovt_add_tests(ovtknav_fieldvalue_test
  SOURCES values/xmlbase_test.cpp values/fieldreadback_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_fieldvalue_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
