# Portal and dashboard controls: what the framework reads through them so far.
target_sources(ovtknav_objects PRIVATE portal/dashboard.cpp portal/requestmode.cpp)
