# Themes (the process's themes cache, theme idents, the user's, the default
# and the request's theme, the theme use cases) and the look-related use
# cases: colour schemes and display-effect colours. Their tests are in the
# area's shared program (resources/resources.cmake).
target_sources(ovtzirk_objects PRIVATE
  resources/themes/colorschemes.cpp
  resources/themes/colorseries.cpp
  resources/themes/themechoice.cpp
  resources/themes/themescache.cpp
  resources/themes/themeusecases.cpp
)
