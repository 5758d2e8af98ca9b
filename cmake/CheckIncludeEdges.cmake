# cmake -DSOURCE_DIR=<project> -DQT_INCLUDE_DIRS=<dir|dir…> -P CheckIncludeEdges.cmake
# Fails, listing them, on the includes of src/ that cross an edge the README does not allow.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeEdges.cmake)
string(REPLACE "|" ";" qt_dirs "${QT_INCLUDE_DIRS}")
kestrova_qt_root("${qt_dirs}" qt_root)
kestrova_check_include_edges(${SOURCE_DIR}/src ${SOURCE_DIR}/README.md ${qt_root} violations)
if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Includes across the folders' edges:\n${text}")
endif()
