# One target that carries the house warnings and, when asked, the sanitizers.
add_library(quor_warnings INTERFACE)
target_compile_options(quor_warnings INTERFACE -Wall -Wextra)
if(QUOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(QUOR_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
# The sanitizers' reports need only line tables (file and line of every frame); full debug
# information made the build of the tests about a third slower and is written for nothing.
if(QUOR_SANITIZE OR QUOR_SANITIZE_THREAD)
    add_compile_options(-g1)
endif()
# The optimiser of GCC 12 reports out-of-bounds, overflowing and overlapping copies inside
# std::string's own operator+ that cannot happen (a known fault of that version), and which of them
# it reports changes from one build of the same file to the next; optimised builds with it leave
# those three out.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(quor_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
endif()
