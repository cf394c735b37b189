# The flag record of a written row, which the engine and the controls library
# both compile.
target_sources(ovtweb PRIVATE flagsrecord.cpp)
ovt_add_tests(ovtweb_flagsrecord_test SOURCES flagsrecord_test.cpp LIBS ovtweb)
