# The i686 MinGW-w64 compilers with the POSIX thread model, whose C++ library has std::thread
# and std::mutex; Google Benchmark needs them. Programs built with it link winpthread statically.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
