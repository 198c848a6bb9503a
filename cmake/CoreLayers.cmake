# Fails when a file of the core includes a header of a layer above its own, or anything of Qt,
# the stage library or the program. The layers of the core, lowest first; a folder may include
# its own layer and those before it. A folder missing from the list counts as above all of them.
# Run: cmake -DQUOR_SOURCE_DIR=<source> -P cmake/CoreLayers.cmake
cmake_minimum_required(VERSION 3.25)
set(QUOR_CORE_LAYERS base geometry cad model embankment seepage stability results exchange case reports)

# Known exceptions, each "from-file -> included-header"; the list should only shrink.
# The calculators still read the inputs through the result snapshot.
set(QUOR_CORE_LAYER_EXCEPTIONS
    "core/stability/CCalcDriver.cpp -> core/results/CPrmResult.h"
    "core/stability/CCalcDriverGeotext.cpp -> core/results/CPrmResult.h"
    "core/stability/CCalcFellenius.cpp -> core/results/CPrmResult.h"
    "core/stability/CCalcFelleniusSlices.cpp -> core/results/CPrmResult.h")

if(NOT QUOR_SOURCE_DIR)
    get_filename_component(QUOR_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
list(LENGTH QUOR_CORE_LAYERS top)

function(layer_rank folder out)
    list(FIND QUOR_CORE_LAYERS "${folder}" rank)
    if(rank EQUAL -1)
        set(rank ${top})
    endif()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${QUOR_SOURCE_DIR}" "${QUOR_SOURCE_DIR}/core/*.h" "${QUOR_SOURCE_DIR}/core/*.cpp")
list(SORT files)
set(faults)
foreach(file IN LISTS files)
    string(REGEX MATCH "^core/([^/]+)/" _ "${file}")
    set(folder "${CMAKE_MATCH_1}")
    if(folder STREQUAL "")
        continue()
    endif()
    layer_rank("${folder}" rank)
    file(STRINGS "${QUOR_SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
        set(header "${CMAKE_MATCH_1}")
        set(fault "")
        if(header MATCHES "^core/([^/]+)/")
            layer_rank("${CMAKE_MATCH_1}" to)
            if(to GREATER rank)
                set(fault "includes the higher layer ${CMAKE_MATCH_1}")
            endif()
        elseif(header MATCHES "^(stage|app|tests|bench|fuzz)/" OR header MATCHES "^platform/qt/" OR header MATCHES "^Q")
            set(fault "reaches outside the core")
        elseif(NOT line MATCHES "<" AND NOT header MATCHES "^platform/")
            set(fault "names a header without its folder")
        endif()
        if(fault AND NOT "${file} -> ${header}" IN_LIST QUOR_CORE_LAYER_EXCEPTIONS)
            list(APPEND faults "  ${file}: ${header} (${fault})")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN QUOR_CORE_LAYERS " -> " order)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes against the core's layers (${order}):\n${text}")
endif()
message(STATUS "The core's includes follow its layers (checked)")
