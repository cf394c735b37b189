# The page and container controls: the page document, its writer operations,
# containers and hidden-frame answers, the page's requests and default actions.
target_sources(ovtknav_objects PRIVATE
  pages/pagecontainers.cpp
  pages/pagedefault.cpp
  pages/pagedocument.cpp
  pages/pageheader.cpp
  pages/pageinformation.cpp
  pages/pageoutput.cpp
  pages/pagerequests.cpp)
