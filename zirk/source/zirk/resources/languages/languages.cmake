# Languages and locales: the language cache, browser language lists, the
# locale cache and the user's language chain. Their tests are in the area's
# shared program (resources/resources.cmake).
target_sources(ovtzirk_objects PRIVATE
  resources/languages/languagecache.cpp
  resources/languages/languageselect.cpp
  resources/languages/localecache.cpp
  resources/languages/userlanguages.cpp
)
