# Compile and link settings shared by every target of the project.

add_compile_options(-Wall -Wextra)
if(NUV_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# Sources are UTF-8; every 8-bit literal is compiled to code page 936, the text encoding of the
# module. Clang does not take -fexec-charset and builds without it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP936)
endif()

include_directories(${PROJECT_SOURCE_DIR})

# One shared library of ours: hidden by default, its own template statics (no GNU unique
# symbols), bound to itself, fully linked, never unloaded.
function(nuv_shared_library target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  target_link_options(${target} PRIVATE
    -Wl,-Bsymbolic -Wl,--no-undefined -Wl,-z,nodelete)
endfunction()

# Objects that go into a shared library of ours, or into tests that link them directly.
function(nuv_object_library target)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()

# A GoogleTest program registered with CTest case by case.
include(GoogleTest)
function(nuv_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${NUV_BIN_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
