# The step interpreter: dispatch, step sequences, application runs, the
# simple steps' executors and (until their handlers come) the control-flow
# steps.
target_sources(ovtzirk_objects PRIVATE
  steps/applicationrun.cpp
  steps/controlflowsteps.cpp
  steps/stepexecutors.cpp
  steps/stepsequence.cpp
)
