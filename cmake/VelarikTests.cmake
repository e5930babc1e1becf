# Test registration shared by both builds.
#
# Native tests are discovered from the test binary as usual. Windows tests run under Wine: the
# cross-compiling emulator (tools/wine/wine-run) gives every test the build's private WINEPREFIX and
# an X display, and discovery happens when ctest starts, not at build time.

function(velarik_add_gtest target)
  if(WIN32)
    # The Windows test program has its own entry (tests/windows/win_test_main.cpp).
    target_link_libraries(${target} PRIVATE GTest::gtest)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 300
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES TIMEOUT 600 LABELS windows)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      # Room for the sanitizer build's slowest tests (a fault injected at every write of a full
      # export) on a small machine running the suite in parallel.
      PROPERTIES TIMEOUT 1500 LABELS native)
  endif()
endfunction()
