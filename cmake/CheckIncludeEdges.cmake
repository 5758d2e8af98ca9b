# cmake -DSOURCE_DIR=<project> -DBUILD_DIR=<build> -DOBJECTS=<file> -DNINJA=<ninja> -P CheckIncludeEdges.cmake
# Fails, listing them, on the objects of src/ that read a header across an edge the README does not
# allow, and on the includes written around the include roots. OBJECTS lists the objects of src/,
# one a line: the build's dependency lists are read for those alone, so that an object left over
# from a deleted source does not count.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeEdges.cmake)

kestrova_check_include_paths(${SOURCE_DIR}/src violations)

file(STRINGS ${OBJECTS} objects)
list(TRANSFORM objects REPLACE "^${BUILD_DIR}/" "")
set(listing ${BUILD_DIR}/include_edges_deps.txt)
# -n: a dry run only reads the logs, where a tool run could otherwise rewrite the dependency log
# that the running build appends to.
execute_process(COMMAND ${NINJA} -n -t deps ${objects} WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_FILE ${listing} ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NINJA} -t deps failed: ${error}")
endif()
kestrova_check_dependency_edges(${listing} ${SOURCE_DIR} ${BUILD_DIR} ${SOURCE_DIR}/README.md crossings)
list(APPEND violations ${crossings})
if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Includes across the folders' edges (the README's \"Layout of the code\"):\n${text}")
endif()
