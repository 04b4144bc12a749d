# What lets a compiler cache (-DCMAKE_CXX_COMPILER_LAUNCHER=ccache, as
# scripts/build.sh sets when ccache is installed) reuse its results, with our
# precompiled headers and from another clone of the sources.
include_guard(GLOBAL)

# Debug information names the sources relative to the source folder, so the
# same file compiled in two clones is the same object: ccache hashes the build
# folder into every -g compile unless it is mapped. Debuggers find the sources
# when started from the source folder (or with `directory <sources>`).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()

# ccache refuses files compiled with a precompiled header unless told that
# neither __TIME__-style macros nor macros defined ahead of the header change
# the result (both hold here); paths under the sources are hashed relative to
# them, so a fresh clone elsewhere hits the cache too. Set through the launcher
# so that any later `cmake --build` has them, not only scripts/build.sh.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_HOST_WIN32)
  set(_sloppiness pch_defines,time_macros)
  if(DEFINED ENV{CCACHE_SLOPPINESS})
    string(APPEND _sloppiness ",$ENV{CCACHE_SLOPPINESS}")
  endif()
  set(_basedir ${PROJECT_SOURCE_DIR})
  if(DEFINED ENV{CCACHE_BASEDIR})
    set(_basedir $ENV{CCACHE_BASEDIR})
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=${_sloppiness}
    CCACHE_BASEDIR=${_basedir} ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
