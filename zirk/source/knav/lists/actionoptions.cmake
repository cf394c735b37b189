# The action options of breadcrumb objects.
target_sources(ovtknav_objects PRIVATE lists/objectactionoptions.cpp)
