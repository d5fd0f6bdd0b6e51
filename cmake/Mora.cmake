# Test executables run as a few ctest entries each (gtest shards), not one
# process per test: under the sanitizers every process start loads a large
# binary, and on two cores those starts were most of the test time.
set(MORA_TEST_FILES_PER_SHARD 12 CACHE STRING
    "Test source files per ctest entry of a test executable (its shards)")

# Test sources are compiled in batches (unity build): most of a test file's
# cost was the fixed part every translation unit pays (loading the test
# framework's precompiled headers, parsing the project's headers). Each test
# file keeps its helpers in a namespace named after the file, so batch mates
# never see each other's names.
set(MORA_TEST_UNITY_BATCH 8 CACHE STRING
    "Test source files compiled together in one translation unit (0: all of a folder)")
# Test code only drives the libraries, which keep the build type's
# optimisation; unoptimised it compiles in about half the time.
set(MORA_TEST_OPTIMIZE -O0 CACHE STRING
    "Optimisation flag of the test sources and their precompiled headers")

# Library sources are compiled in batches too: about half the CPU time of
# one file at a time. In a batch a file sees the file-local names (anonymous
# namespace, static) and file-scope using-directives of the files before it,
# so file-local names must be unique within their library; tools/unity-check
# compiles each library as one batch to find clashes today's batches miss.
set(MORA_LIBRARY_UNITY_BATCH 8 CACHE STRING
    "Library source files compiled together in one translation unit (0: all of a folder, 1: each alone)")

# mora_add_gtest(<target> <source-count> [<files-per-shard>])
#   Registers the executable as ceil(count / files-per-shard) ctest entries
#   "<target>" or "<target>/<k>of<n>" (files-per-shard defaults to
#   MORA_TEST_FILES_PER_SHARD), run in the folder of the code with
#   MORA_SOURCE_DIR set. Only failing tests and their output are printed
#   (--gtest_brief), so --output-on-failure shows just those.
function(mora_add_gtest target count)
  set(per_shard ${MORA_TEST_FILES_PER_SHARD})
  if(ARGC GREATER 2)
    set(per_shard ${ARGV2})
  endif()
  math(EXPR shards "(${count} + ${per_shard} - 1) / ${per_shard}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  foreach(k RANGE 1 ${shards})
    if(shards EQUAL 1)
      set(test_name ${target})
    else()
      set(test_name ${target}/${k}of${shards})
    endif()
    math(EXPR index "${k} - 1")
    add_test(NAME ${test_name} COMMAND ${target} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "MORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      LABELS ${target})
  endforeach()
endfunction()

# mora_library(<name> [DEPS <lib>...] [TEST_DEPS <lib>...] [TEST_FILES_PER_SHARD <n>])
#   One static library per top-level folder: every .cpp of the folder (and its
#   sub-folders other than testing/) except *_test.cpp and *_benchmark.cpp.
#   Tests beside the code (*_test.cpp) become one executable <name>_tests;
#   a folder whose tests run whole programs gives them fewer files per shard.
function(mora_library name)
  cmake_parse_arguments(ARG "" "TEST_FILES_PER_SHARD" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_srcs)
  set(test_srcs)
  foreach(f IN LISTS srcs)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(rel MATCHES "^testing/")
      continue()
    elseif(f MATCHES "_test\\.cpp$")
      list(APPEND test_srcs ${f})
    elseif(f MATCHES "_benchmark\\.cpp$")
      continue()
    else()
      list(APPEND lib_srcs ${f})
    endif()
  endforeach()
  if(lib_srcs)
    add_library(${name} STATIC ${lib_srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(NOT MORA_LIBRARY_UNITY_BATCH EQUAL 1)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON
                            UNITY_BUILD_BATCH_SIZE ${MORA_LIBRARY_UNITY_BATCH})
    endif()
  else()
    # A folder whose code has not landed yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(MORA_TESTS AND test_srcs)
    add_executable(${name}_tests ${test_srcs})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} mora_test_main GTest::gtest GTest::gmock)
    # The test framework's headers are parsed once for all test executables.
    target_precompile_headers(${name}_tests REUSE_FROM mora_test_pch)
    target_compile_options(${name}_tests PRIVATE ${MORA_TEST_OPTIMIZE})
    set_target_properties(${name}_tests PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${MORA_TEST_UNITY_BATCH})
    list(LENGTH test_srcs test_count)
    if(ARG_TEST_FILES_PER_SHARD)
      mora_add_gtest(${name}_tests ${test_count} ${ARG_TEST_FILES_PER_SHARD})
    else()
      mora_add_gtest(${name}_tests ${test_count})
    endif()
  endif()
endfunction()
