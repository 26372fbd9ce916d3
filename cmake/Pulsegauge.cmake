# Shared build settings: warnings, sanitizers, GoogleTest, and helpers that
# let each folder glob its own sources (folders are owned by different people).

option(PG_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(pg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# pg_require_folder(folder): a folder the build names must exist with its
# CMakeLists.txt; a missing one would otherwise drop its part unnoticed.
function(pg_require_folder folder)
  if(NOT EXISTS ${folder}/CMakeLists.txt)
    message(FATAL_ERROR "The build names ${folder}, which has no CMakeLists.txt")
  endif()
endfunction()

if(PG_SANITIZE AND NOT WIN32)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # ANSI API throughout; no min/max macros.
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Sections on page boundaries in the file too: Wine then maps an image from
  # its file, as Windows does, instead of reading every section into private
  # memory (about 470 KB of the program's). Every binary alike.
  add_link_options(-Wl,--file-alignment=4096)
endif()

macro(pg_setup_gtest)
  # Built from Debian's source package so that the same suite also builds for Windows.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(PG_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  add_subdirectory(${PG_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endmacro()

# pg_glob_library(NAME folder [DEPS ...]): a static library of every .cpp below folder.
function(pg_glob_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
  if(NOT srcs)
    message(FATAL_ERROR "Library ${name}: no sources in ${folder}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pg_warnings(${name})
endfunction()

# pg_add_gtest(NAME folder [LIBS ...]): one GoogleTest binary of every .cpp in folder.
# On Windows the binary runs under Wine through the cross-compiling emulator.
function(pg_add_gtest name folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "Test ${name}: no sources in ${folder}")
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${folder})
  pg_warnings(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
