# Included by CTest after the discovered tests of test_host: the frame identity
# runs play every review script four times (two sizes, both ways of drawing).
foreach(_script Demo Spa Makeup Closet ClosetFace)
  set_tests_properties("FrameIdentity.${_script}Script" PROPERTIES TIMEOUT 900)
endforeach()
set_tests_properties(FrameIdentity.FastPagingOnTheMenu PROPERTIES TIMEOUT 900)
# The same on a phone screen that scales the game, and the phone's screens.
foreach(_run TrackedFramesEqualWholeRedrawsWhenScaled EveryScreenIsTheTallLayoutScaledWithItsBackdropAround
             ATapWhereThePlayerSeesTheButtonPressesIt ASavedPictureIsTheLayoutsWhateverTheScreen
             FastPagingOnTheMenuEqualsWholeRedrawsOnTheLargePhone
             MonkeyRunsEqualWholeRedrawsOnTheLargePhone)
  set_tests_properties("ScreenRun.${_run}" PROPERTIES TIMEOUT 900)
endforeach()
