# Where uploads are stored, and which paths name one: the request front's
# store and the controls' upload reader share the rule.
target_sources(ovtweb PRIVATE uploadfolder.cpp)
