# Reference, selection and display controls: what the framework reads
# through them so far.
target_sources(ovtknav_objects PRIVATE references/objectdisplaytext.cpp)
# The option text of a weighted menu (a menu bar's or a list's row menus).
target_sources(ovtknav_objects PRIVATE references/menuoptionstring.cpp)
