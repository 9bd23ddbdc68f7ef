# SPDX-License-Identifier: GPL-3.0-or-later
# tintaro_test(NAME SOURCES...): a GoogleTest program linked with
# TINTARO_TEST_LIBRARY (the whole program's libraries, or the colouring
# library alone), its tests discovered and labelled behaviour.
function(tintaro_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${TINTARO_TEST_LIBRARY} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TINTARO_ASSETS="${PROJECT_SOURCE_DIR}/assets"
                                             TINTARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS behaviour)
endfunction()
