# Value controls: what the framework reads through them so far, and the
# currency control's group key.
target_sources(ovtknav_objects PRIVATE values/xmlcurr.cpp values/xmlcurrquery.cpp)
# The generic field control and the value text formatters, inputs, parsers
# and search-operator pieces every value control shares.
target_sources(ovtknav_objects PRIVATE
  values/booleanvaluecontext.cpp
  values/contentvaluecontext.cpp
  values/enumedit.cpp
  values/inputelement.cpp
  values/numbertext.cpp
  values/operatormenu.cpp
  values/queryrelation.cpp
  values/retainedinput.cpp
  values/stringvaluecontext.cpp
  values/uitextnumeric.cpp
  values/uitextstringex.cpp
  values/xmlbase.cpp
  values/xmlbaseobjects.cpp
  values/xmlbaseread.cpp
  values/xmlbasedefault.cpp
  values/xmlbaserequest.cpp)
# The date, time span, time stamp and phone controls, and the content value
# context the field's uploads and content commands go through.
target_sources(ovtknav_objects PRIVATE
  values/queryinput.cpp
  values/timespansplit.cpp
  values/timetextlength.cpp
  values/wholeelement.cpp
  values/xmldatetime.cpp
  values/xmldatetimecalendar.cpp
  values/xmldatetimequery.cpp
  values/xmlphone.cpp
  values/xmltimespan.cpp
  values/xmltimestamp.cpp)
# The value controls of their own kinds: currencies, multilingual names,
# texts, string lists, passwords, links, ratings and progress.
target_sources(ovtknav_objects PRIVATE
  values/preferredentry.cpp
  values/textvaluewriter.cpp
  values/xmlmlname.cpp
  values/xmlpassword.cpp
  values/xmlpdflink.cpp
  values/xmlprogress.cpp
  values/xmlrating.cpp
  values/xmlresearch.cpp
  values/xmlstrlist.cpp
  values/xmltext.cpp
  values/xmlurlnav.cpp)

ovt_add_tests(ovtknav_fieldvalue_test
  SOURCES values/xmlbase_test.cpp values/fieldreadback_test.cpp values/fieldgolden_test.cpp
          values/timecontrols_test.cpp values/datetimecontrol_test.cpp
          values/contentdefault_test.cpp values/fieldquery_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
add_dependencies(ovtknav_fieldvalue_test ovttelemetry)
# The event log file of the engine's test support.
target_include_directories(ovtknav_fieldvalue_test PRIVATE ${CMAKE_SOURCE_DIR}/zirk/source/zirk)
target_compile_definitions(ovtknav_fieldvalue_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/values/testdata")
# The goldens are what the browser side reads: well-formed XML and strict
# JSON (no NaN, no key twice in an object).
add_test(NAME knav_fields_golden_xml
         COMMAND xmllint --noout ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/fields.xml)
add_test(NAME knav_fields_golden_json
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/strictjson.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/fields.json
                 ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/fields.short.json)
# The browser splits an object argument at ";" into its nine parts.
add_test(NAME knav_fields_golden_ovtarg
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/objectarguments.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/fields.json)
# The time span split agrees with python3's divmod on spans up to 2^40
# under every omit option.
add_test(NAME knav_timespan_divmod
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/timespandivmod.py
                 $<TARGET_FILE:ovtknav_fieldvalue_test>)
# The calendar menu's callback (written by the date control's test) is one
# call of zirkcal.timeInterval with one string argument, as node runs it.
find_program(OVT_NODE node)
if(OVT_NODE)
  add_test(NAME knav_calendar_callback_node
           COMMAND ${OVT_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/calendarcallback.js
                   ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/calendarcallback.txt)
endif()

ovt_add_tests(ovtknav_valuecontrols_test
  SOURCES values/xmlpassword_test.cpp values/xmllinks_test.cpp values/xmlcurrency_test.cpp values/xmltext_test.cpp values/xmlstrlist_test.cpp values/xmlmlname_test.cpp values/xmlrating_test.cpp
          values/xmlprogress_test.cpp values/numberdecimal_test.cpp values/nameoptions_test.cpp
  LIBS ovtknav_static)
target_compile_definitions(ovtknav_valuecontrols_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model"
  OVT_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/values/testdata")
# The goldens of the value controls read as python reads them: amounts by
# its decimal arithmetic, the progress information by an HTML5 parser.
add_test(NAME knav_values_decimal_numbers
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/decimaltable.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/numbers.tsv)
add_test(NAME knav_values_progress_info_html
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/progressinfo.py
                 ${CMAKE_CURRENT_SOURCE_DIR}/values/testdata/progressinfo.html)
