# The use cases that hand objects to the kernel's XML actions.
target_sources(ovtmosk_objects PRIVATE xmldumps/xmldumps.cpp)

# Tested in the binary of the paths' tests (paths.cmake comes first).
target_sources(ovtmosk_paths_test PRIVATE xmldumps/xmldumps_test.cpp)
