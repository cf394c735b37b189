# The request entry (OVTZIRKProcessRequest) and the stages of its road.
target_sources(ovtzirk_objects PRIVATE
  entry/argumentorheader.cpp
  entry/argumenttext.cpp
  entry/pagesettings.cpp
  entry/requestanswer.cpp
  entry/requestentry.cpp
  entry/requestlanguage.cpp
  entry/requestlogin.cpp
  entry/requestoperations.cpp
  entry/requestroad.cpp
  entry/requestsecurity.cpp
  entry/requestsession.cpp
  entry/requeststartup.cpp
)
