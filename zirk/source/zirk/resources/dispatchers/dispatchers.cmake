# The request's dispatcher and its list-view use cases, the running control,
# the temporary resource directory with the file path, URL and name of
# prepared directories, the prepared directory of the controls' templates
# and the client plug-in version. Their tests are in the area's shared
# program (resources/resources.cmake).
target_sources(ovtzirk_objects PRIVATE
  resources/dispatchers/dispatcherusecase.cpp
  resources/dispatchers/listviewusecases.cpp
  resources/dispatchers/localtmpdirectory.cpp
  resources/dispatchers/pluginversion.cpp
  resources/dispatchers/resourceurl.cpp
  resources/dispatchers/runningcontrol.cpp
  resources/dispatchers/templatelocation.cpp
  resources/dispatchers/tmpdirectory.cpp
)
