# List and tree controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE lists/settingskey.cpp)
