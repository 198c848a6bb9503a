# Source files compiled several to one translation unit (unity build): the headers they share are
# then parsed once per batch instead of once per file. File-local names must therefore be unique
# within a target (helpers, constants and types in anonymous namespaces, statics).
# Batches change what the compiler inlines, so optimised builds (the program, the benchmarks)
# compile file by file unless asked.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(quor_unity_default OFF)
else()
    set(quor_unity_default ON)
endif()
option(QUOR_UNITY "Compile the sources in batches (unity build)" ${quor_unity_default})
set(QUOR_UNITY_BATCH 16 CACHE STRING "source files per unity translation unit")
function(quor_unity target)
    if(QUOR_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUOR_UNITY_BATCH})
    endif()
endfunction()
