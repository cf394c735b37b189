# Reference, selection and display controls: what the framework reads
# through them so far.
target_sources(ovtknav_objects PRIVATE references/objectdisplaytext.cpp)
