# The step interpreter: dispatch, step sequences, application runs, the
# simple steps' executors.
target_sources(ovtzirk_objects PRIVATE
  steps/applicationrun.cpp
  steps/stepexecutors.cpp
  steps/stepsequence.cpp
)
