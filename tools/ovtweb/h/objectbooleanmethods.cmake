#The model's encryption test of an object.
target_sources(ovtweb PRIVATE objectbooleanmethods.cpp)
