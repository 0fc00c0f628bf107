# velmora_test(NAME SOURCES... LIBS ...): one GoogleTest executable, its cases discovered by ctest.
function(velmora_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# velmora_fuzz(NAME SOURCE CORPUS_DIR [RUNS N] [SOURCES ...] LIBS ...): a libFuzzer target (the
# harness, plus SOURCES compiled into it with coverage) and a short run of it
# over its seed corpus inside the test suite, seeded and bounded by a count of runs so that it
# repeats exactly. Only where the compiler is clang.
function(velmora_fuzz name source corpus)
  cmake_parse_arguments(F "" "RUNS" "LIBS;SOURCES" ${ARGN})
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 10000)
  endif()
  add_executable(${name} ${source} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  add_test(NAME ${name}.short_run
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/fuzz/bounded_run.sh $<TARGET_FILE:${name}> ${corpus} ${F_RUNS}
                   ${CMAKE_BINARY_DIR}/fuzz-artifacts/${name})
  set_tests_properties(${name}.short_run PROPERTIES TIMEOUT 300)
endfunction()
