# Versions of kernel objects: which version a page shows, shared by the
# engine and the controls.
target_sources(ovtweb PRIVATE objectversions.cpp)
