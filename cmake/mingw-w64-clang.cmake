# Second cross toolchain for the same target: clang and lld on the mingw-w64
# GCC's C++ headers and libraries (posix thread model, as cmake/mingw-w64.cmake).
# A second compiler finds what the first lets through.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_RC_COMPILER ${triple}-windres)

file(GLOB pg_gcc_dirs /usr/lib/gcc/${triple}/*-posix)
list(SORT pg_gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET pg_gcc_dirs 0 pg_gcc_dir)
if(NOT EXISTS ${pg_gcc_dir}/include/c++)
  message(FATAL_ERROR "No mingw-w64 GCC (posix) C++ headers below /usr/lib/gcc/${triple}")
endif()
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${pg_gcc_dir}/include/c++ ${pg_gcc_dir}/include/c++/${triple})
set(CMAKE_CXX_STANDARD_LIBRARIES "-lwinpthread")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -L${pg_gcc_dir}")
# Static runtime, as with GCC (Wine finds no runtime DLLs: exit 53).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -static -L${pg_gcc_dir}")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec.sh")
