# Search query language: what the framework reads through it so far.
target_sources(ovtknav_objects PRIVATE query/controlname.cpp)
