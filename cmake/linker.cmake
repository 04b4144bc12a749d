# The fastest linker at hand: every test program links the platform's static
# libraries with their debug information, which takes the default linker (ld.bfd)
# about three times as long as lld (gold is in between). Choose another with
# -DPROJECT_LINKER=bfd|gold|lld.
include_guard(GLOBAL)
include(CheckLinkerFlag)

set(PROJECT_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: lld, else gold, when they work)")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32)
  if(PROJECT_LINKER)
    add_link_options(-fuse-ld=${PROJECT_LINKER})
  else()
    check_linker_flag(CXX -fuse-ld=lld PROJECT_HAVE_LLD)
    if(PROJECT_HAVE_LLD)
      add_link_options(-fuse-ld=lld)
    else()
      check_linker_flag(CXX -fuse-ld=gold PROJECT_HAVE_GOLD)
      if(PROJECT_HAVE_GOLD)
        add_link_options(-fuse-ld=gold)
      endif()
    endif()
  endif()
endif()
