# cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DCXX=<compiler> -DQT_INCLUDE_DIRS=<dir|dir…> -P IncludeEdgesTest.cmake
# The edge check refuses each way of reading a header across an edge, however the include is
# spelt, and lets the allowed edges through. Each case is a source file of a small tree that the
# compiler only preprocesses, writing its dependency list as it does in the build; the lists,
# put in the form `ninja -t deps` prints, go through the checker.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/IncludeEdges.cmake)
string(REPLACE "|" ";" qt_dirs "${QT_INCLUDE_DIRS}")
list(REMOVE_ITEM qt_dirs "")
list(REMOVE_DUPLICATES qt_dirs)
list(TRANSFORM qt_dirs PREPEND "-I")

set(tree ${WORK_DIR}/include-edges)
file(REMOVE_RECURSE ${tree})
# Headers of other folders that the cases include, some of them reaching further themselves.
foreach(header library/AppTheme.h core/Warranty.h analysis/OCRService.h editor/AddWarrantyView.h
        platform/Result.h attachments/PDFPreviewView.h corrections/RecognizedWord.h)
    file(WRITE ${tree}/src/${header} "#pragma once\n")
endforeach()
file(WRITE ${tree}/src/platform/Drawn.h "#pragma once\n#include <QWidget>\n")
file(WRITE ${tree}/src/platform/Shown.h "#pragma once\n#include \"library/AppTheme.h\"\n")
file(WRITE ${tree}/src/core/Probe.inl "#include <QtWidgets/QWidget>\n")
file(MAKE_DIRECTORY ${tree}/build)

# folder, then the source's text: each is refused.
set(refused
    "core|#define X <QtWidgets/QWidget>\n#include X"
    "core|/* */ #include <QWidget>"
    "core|#include \\\n<QWidget>"
    "core|#include \"core/Probe.inl\""
    "core|#include \"../library/AppTheme.h\""
    "core|#include \"core/../library/AppTheme.h\""
    "core|#include \"${tree}/src/library/AppTheme.h\""
    "core|#include <QtWidgets/QWidget>"
    "core|#include <QWidget>"
    "core|#include <qwidget.h>"
    "core|#  include <QtWidgets/QLabel>"
    "platform|#include <QtWidgets/QPushButton>"
    "platform|#include <QFileDialog>"
    "analysis|#include <QtCharts/QChart>"
    "analysis|#include <QSvgRenderer>"
    "core|#include <QPdfView>"
    "core|#include \"library/AppTheme.h\""
    "platform|#include \"core/Warranty.h\""
    "attachments|#include \"analysis/OCRService.h\""
    "detail|#include \"analysis/OCRService.h\""
    "library|#include \"editor/AddWarrantyView.h\""
    "core|#include \"platform/Drawn.h\""
    "core|#include \"platform/Shown.h\""
    "tests|#include \"core/Warranty.h\"")
# Allowed edges, including those through a folder used and Qt's non-widget modules below ui/.
set(allowed
    "core|#include \"platform/Result.h\""
    "core|#include \"corrections/RecognizedWord.h\""
    "core|#include <QtCore/QString>"
    "platform|#include <QPdfDocument>"
    "ui|#include <QWidget>"
    "ui|#include \"platform/Drawn.h\""
    "library|#include <QChart>"
    "detail|#include \"attachments/PDFPreviewView.h\""
    "app|#include \"editor/AddWarrantyView.h\""
    "analysis|#include <sys/types.h>")

# Writes case `number` as src/<folder>/Probe<number>.cpp, preprocesses it and appends its
# dependency list to `listing`.
function(compile_case number case listing)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} folder)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${case}" ${bar} -1 text)
    set(source ${tree}/src/${folder}/Probe${number}.cpp)
    file(WRITE ${source} "${text}\n")
    set(object src/${folder}/CMakeFiles/probe.dir/Probe${number}.cpp.o)
    # From the build folder, naming the sources relative to it, as the build does.
    execute_process(
        COMMAND ${CXX} -std=c++20 -fPIC -E -MD -MF probe.d -MT ${object} -I../src ${qt_dirs}
                ../src/${folder}/Probe${number}.cpp -o /dev/null
        WORKING_DIRECTORY ${tree}/build RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${folder}/: ${text} does not compile:\n${error}")
    endif()
    file(READ ${tree}/build/probe.d rule)
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REGEX REPLACE "^[^:]*:[ \t\n]*" "" rule "${rule}")
    string(REGEX REPLACE "[ \t\n]+" ";" headers "${rule}")
    list(REMOVE_ITEM headers "")
    list(LENGTH headers count)
    list(JOIN headers "\n    " headers)
    file(APPEND ${listing} "${object}: #deps ${count}, deps mtime 1 (VALID)\n    ${headers}\n\n")
endfunction()

set(listing ${tree}/deps.txt)
file(WRITE ${listing} "")
set(number 0)
foreach(case IN LISTS refused allowed)
    math(EXPR number "${number} + 1")
    compile_case(${number} "${case}" ${listing})
endforeach()

kestrova_check_include_paths(${tree}/src violations)
kestrova_check_dependency_edges(${listing} ${tree} ${tree}/build ${SOURCE_DIR}/README.md crossings)
list(APPEND violations ${crossings})

set(number 0)
foreach(case IN LISTS refused allowed)
    math(EXPR number "${number} + 1")
    set(found ${violations})
    list(FILTER found INCLUDE REGEX "/Probe${number}\\.cpp[.: ]")
    if(case IN_LIST refused AND NOT found)
        message(SEND_ERROR "${case} got past the check")
    elseif(case IN_LIST allowed AND found)
        message(SEND_ERROR "${case} was refused: ${found}")
    endif()
endforeach()
