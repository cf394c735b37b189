# The texts of template branches: the display text of the objects that
# caption them and the test for conditions written as kernel expressions.
target_sources(ovtzirk_objects PRIVATE
  language/texts/objectdisplaytext.cpp
)
