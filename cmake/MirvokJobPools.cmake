# Ninja runs one job per core and two more. Most translation units need 0.3 to 0.7 GB, the
# integration tests about 1.2 GB and the heaviest one 2.4 GB; a sanitizer link about 1.5 GB.
# A unity batch of four test files (MIRVOK_TEST_UNITY_BATCH) needs 0.7 GB on average and
# 1.3 GB at most in the default build, so 1.1 GB a compile still gives a 24 GB machine 12.
# A burst of the heavy ones on a 24 GB machine would run out of memory, so the compile and
# link pools are sized from the memory available at configure time, with room per compile
# for a heavy unit rather than the heaviest: a pool sized for the heaviest left a third of a
# 15-core machine idle.
if(NOT CMAKE_GENERATOR MATCHES "Ninja")
  return()
endif()

if(MIRVOK_SANITIZE)
  set(_link_mb 1800)
else()
  set(_link_mb 900)
endif()
set(MIRVOK_COMPILE_JOB_MB 1100 CACHE STRING "Memory kept for one compile job, in MB")
set(MIRVOK_LINK_JOB_MB ${_link_mb} CACHE STRING "Memory kept for one link job, in MB")

cmake_host_system_information(RESULT _free_mb QUERY AVAILABLE_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR _usable_mb "${_free_mb} * 85 / 100")

math(EXPR _link_jobs "${_usable_mb} / 4 / ${MIRVOK_LINK_JOB_MB}")
if(_link_jobs GREATER 4)
  set(_link_jobs 4)
elseif(_link_jobs LESS 1)
  set(_link_jobs 1)
endif()

math(EXPR _compile_jobs "(${_usable_mb} - ${_link_jobs} * ${MIRVOK_LINK_JOB_MB}) / ${MIRVOK_COMPILE_JOB_MB}")
math(EXPR _max_compile_jobs "${_cores} + 2")
if(_compile_jobs GREATER _max_compile_jobs)
  set(_compile_jobs ${_max_compile_jobs})
elseif(_compile_jobs LESS 1)
  set(_compile_jobs 1)
endif()

set_property(GLOBAL PROPERTY JOB_POOLS mirvok_compile=${_compile_jobs} mirvok_link=${_link_jobs})
set(CMAKE_JOB_POOL_COMPILE mirvok_compile)
set(CMAKE_JOB_POOL_LINK mirvok_link)
message(STATUS "Job pools: ${_compile_jobs} compiles, ${_link_jobs} links (${_free_mb} MB free)")
