# What pages name of the client files: the version query of a change time and
# the joined URL list of style sheets and scripts.
target_sources(ovtweb PRIVATE stylesheetnames.cpp versionquery.cpp)
ovt_add_tests(ovtweb_pageresources_test SOURCES pageresources_test.cpp LIBS ovtweb)
