# Value controls: what the framework reads through them so far, and the
# currency control's group key.
target_sources(ovtknav_objects PRIVATE values/controlparametertext.cpp values/xmlcurr.cpp)
