# The tokens of the kernel's expression language, walked by the engine's
# query texts and by the controls' object conditions.
target_sources(ovtweb PRIVATE kerneltokenreader.cpp querytokens.cpp)
target_sources(ovtweb_juxrefs_test PRIVATE kerneltokenreader_test.cpp)
