# Read by CTest after the discovered cases of theme_test: every case that starts a thread says so
# in its name ("Thread" in the suite or the case name) and gets the label threads, so that the
# ThreadSanitizer preset runs it.
foreach(test IN LISTS theme_test_TESTS)
  if(test MATCHES "Thread")
    set_tests_properties("${test}" PROPERTIES LABELS threads)
  endif()
endforeach()
