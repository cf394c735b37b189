# The group modes of a list column, which the list controls' head entries
# and column menus offer.
target_sources(ovtweb PRIVATE listgroupmodes.cpp)
