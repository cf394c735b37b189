# Value controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE values/controlparametertext.cpp)
