# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DQT_INCLUDE_DIRS=<dir|dir…> -P IncludeEdgesTest.cmake
# The edge check refuses each way around the include roots, and lets the allowed edges through.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/IncludeEdges.cmake)
string(REPLACE "|" ";" qt_dirs "${QT_INCLUDE_DIRS}")
kestrova_qt_root("${qt_dirs}" qt_root)

# folder, then the include as written: each is refused.
set(refused
    "core|\"../library/AppTheme.h\""
    "core|\"core/../library/AppTheme.h\""
    "core|\"/usr/include/library/AppTheme.h\""
    "core|<QtWidgets/QWidget>"
    "core|<QWidget>"
    "core|<qwidget.h>"
    "core|<QtWidgets>"
    "platform|<QtWidgets/QPushButton>"
    "platform|<QFileDialog>"
    "analysis|<QtCharts/QChart>"
    "analysis|<QSvgRenderer>"
    "core|<QPdfView>"
    "core|\"library/AppTheme.h\""
    "platform|\"core/Warranty.h\""
    "attachments|\"analysis/OCRService.h\""
    "detail|\"analysis/OCRService.h\""
    "library|\"editor/AddWarrantyView.h\""
    "core|#  include <QtWidgets/QLabel>")
# Allowed edges, including Qt's non-widget modules below ui/.
set(allowed
    "core|\"platform/Result.h\""
    "core|<QtCore/QString>"
    "platform|<QPdfDocument>"
    "ui|<QWidget>"
    "library|<QChart>"
    "detail|\"attachments/PDFPreviewView.h\""
    "app|\"editor/AddWarrantyView.h\""
    "analysis|<sys/types.h>")

function(check_case case expect_refused)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 folder)
    list(GET parts 1 include)
    if(NOT include MATCHES "^#")
        set(include "#include ${include}")
    endif()
    set(tree ${WORK_DIR}/include-edges)
    file(REMOVE_RECURSE ${tree})
    file(WRITE ${tree}/src/${folder}/Probe.cpp "${include}\n")
    kestrova_check_include_edges(${tree}/src ${SOURCE_DIR}/README.md ${qt_root} violations)
    if(expect_refused AND NOT violations)
        message(SEND_ERROR "${folder}/: ${include} got past the check")
    elseif(NOT expect_refused AND violations)
        message(SEND_ERROR "${folder}/: ${include} was refused: ${violations}")
    endif()
endfunction()

foreach(case IN LISTS refused)
    check_case("${case}" TRUE)
endforeach()
foreach(case IN LISTS allowed)
    check_case("${case}" FALSE)
endforeach()
