# The view layer's least forms that the view steps call: view results and
# the application that follows a commit.
target_sources(ovtzirk_objects PRIVATE
  viewcache/branchviewresult.cpp
  viewcache/postcommitapplication.cpp
  viewcache/viewresult.cpp
)
