# Test helpers shared by every folder under tests/.
#
# quendal_add_gtest(NAME LABEL label [THREADS] [INNER_TESTS filter] SOURCES ... LIBS ...)
#   one GoogleTest program; its tests are registered with ctest under the label. THREADS adds
#   the label "threads": tests of code that runs in several threads, which a ThreadSanitizer
#   build (QUENDAL_TSAN) runs. INNER_TESTS (a GoogleTest filter) names tests that another test
#   of the program runs in a session it sets up (an X server of its own): ctest leaves them out.
# quendal_add_fuzz_target(NAME SOURCE file LIBS ...)
#   a libFuzzer target (LLVMFuzzerTestOneInput). In a normal build it is linked with a small
#   driver that runs every file of tests/fuzz/corpus/NAME once, and ctest runs that.
#   With -DQUENDAL_FUZZ=ON (clang) it is linked with libFuzzer for long runs (scripts/fuzz).

# Named semaphores and shared memory of this build's tests live under a prefix of their own, so
# test runs of several builds on one machine never meet under the fixed names.
string(MD5 quendal_build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${quendal_build_hash}" 0 12 quendal_object_namespace)

set(QUENDAL_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "QUENDAL_OBJECT_NAMESPACE=T${quendal_object_namespace}"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp"
  "QUENDAL_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "QUENDAL_BUILD_DIR=${CMAKE_BINARY_DIR}")

function(quendal_add_gtest name)
  cmake_parse_arguments(T "THREADS" "LABEL;INNER_TESTS" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  set(labels ${T_LABEL})
  if(T_THREADS)
    list(APPEND labels threads)
  endif()
  # A fuzz build still declares the program, left out of "all" and of ctest, so that a folder
  # may add its own properties to it.
  if(QUENDAL_FUZZ)
    set(T_EXCLUDE EXCLUDE_FROM_ALL)
  endif()
  add_executable(${name} ${T_EXCLUDE} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    QUENDAL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUENDAL_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(QUENDAL_FUZZ)
    return()
  endif()
  set(filter)
  if(T_INNER_TESTS)
    set(filter TEST_FILTER "-${T_INNER_TESTS}")
  endif()
  gtest_discover_tests(${name}
    ${filter}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 300)
  # The environment and the labels are lists, whose separators gtest_discover_tests does not
  # keep: they are set on the discovered tests by a file ctest reads after the discovery's own.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "foreach(test_name IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test_name}\" PROPERTIES ENVIRONMENT \"${QUENDAL_TEST_ENV}\" LABELS \"${labels}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

function(quendal_add_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE" "LIBS" ${ARGN})
  add_executable(fuzz_${name} ${F_SOURCE})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  if(QUENDAL_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(fuzz_${name} PRIVATE quendal_fuzz_driver)
    add_test(NAME fuzz_corpus_${name}
      COMMAND fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set_tests_properties(fuzz_corpus_${name} PROPERTIES
      LABELS unit ENVIRONMENT "${QUENDAL_TEST_ENV}" TIMEOUT 300)
  endif()
endfunction()
