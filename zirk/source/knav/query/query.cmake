# Search query language: what the framework reads through it so far.
target_sources(ovtknav_objects PRIVATE query/controlname.cpp)

# The condition texts of search fields read back: the lexer, the number,
# currency, text and object grammars and the scanners of full-text fields.
target_sources(ovtknav_objects PRIVATE
  query/contentcondition.cpp
  query/querycondition.cpp
  query/querycurrencycondition.cpp
  query/queryerror.cpp
  query/querygrammar.cpp
  query/querylexer.cpp
  query/queryobjectcondition.cpp
  query/querytextcondition.cpp)

# The readers of posted texts and search operators the value controls share.
target_sources(ovtknav_objects PRIVATE
  query/booleantext.cpp
  query/datetimetext.cpp
  query/enumerationtext.cpp
  query/objecttext.cpp
  query/queryoperatortext.cpp
  query/refusedinput.cpp
  query/stringtext.cpp
  query/timeofday.cpp)

# The condition builders: what a search field's reader took from the post
# as condition text.
target_sources(ovtknav_objects PRIVATE
  query/currencyconditionbuilder.cpp
  query/datetimeliteral.cpp
  query/fulltextcondition.cpp
  query/numberconditionbuilder.cpp
  query/numberqueryreader.cpp
  query/objectconditionbuilder.cpp
  query/queryrange.cpp
  query/textconditionbuilder.cpp
  query/textqueryreader.cpp)

ovt_add_tests(ovtknav_postedtext_test
  SOURCES query/postedtext_test.cpp query/conditionbuilder_test.cpp
          query/conditionroundtrip_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
add_dependencies(ovtknav_postedtext_test ovttelemetry)
target_compile_definitions(ovtknav_postedtext_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")

# The grammars' messages are read from the recording telemetry library's journal.
ovt_add_tests(ovtknav_querycondition_test
  SOURCES query/querycondition_test.cpp query/querylexer_test.cpp query/querylexer_roundtrip_test.cpp
  LIBS ovtknav_static nlohmann_json::nlohmann_json)
add_dependencies(ovtknav_querycondition_test ovttelemetry)

# The lexer and grammars against a grammar-driven reference (python3-lark)
# over generated and mutated condition texts; the driver prints what they read.
add_executable(ovtknav_queryconditiondriver query/testdata/queryconditiondriver.cpp)
target_link_libraries(ovtknav_queryconditiondriver PRIVATE ovtknav_static
                                                           nlohmann_json::nlohmann_json)
add_test(NAME ovtknav_querycondition_differential
         COMMAND /usr/bin/python3
                 ${CMAKE_CURRENT_SOURCE_DIR}/query/testdata/querycondition_differential_test.py
                 $<TARGET_FILE:ovtknav_queryconditiondriver>)

# The built conditions run by the kernel stand-in against SQLite over the
# same generated rows; its own process, since it loads a model of its own.
find_package(SQLite3 REQUIRED)
ovt_add_tests(ovtknav_conditionsqlite_test
  SOURCES query/conditionsqlite_test.cpp
  LIBS ovtknav_static SQLite::SQLite3)
target_compile_definitions(ovtknav_conditionsqlite_test PRIVATE
  OVT_MODEL_DIR="${CMAKE_SOURCE_DIR}/model")
