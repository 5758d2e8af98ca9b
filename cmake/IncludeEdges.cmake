# The edges between the folders of src/, checked on what the compiler read: the dependency list
# it wrote for each object names every header the object read, however the include was spelt
# (through a macro, after a comment, over a continued line, from a file of any name). The build's
# include roots stop most wrong edges, but a path through "../" or an absolute one, and Qt's widget
# modules (found through Qt's common include root), get past them.

# Qt modules whose classes are widgets or draw through them; only ui/ and the folders above it use them.
set(KESTROVA_WIDGET_MODULES QtWidgets QtCharts QtSvg QtSvgWidgets QtPdfWidgets QtMultimediaWidgets
    QtOpenGLWidgets QtPrintSupport)

# Reads the "Layout of the code" table of the README: for each folder, the folders it may use.
# Sets <prefix>_FOLDERS, and <prefix>_REACHES_<folder> for each: the folders it uses, directly or
# through them ("*" for every folder).
function(kestrova_read_layout readme prefix)
    file(STRINGS ${readme} rows REGEX "^\\| `[a-z]+/` \\|")
    set(folders "")
    foreach(row IN LISTS rows)
        string(REGEX MATCH "^\\| `([a-z]+)/` \\|" _ "${row}")
        set(folder ${CMAKE_MATCH_1})
        string(REGEX REPLACE "^.*\\|([^|]*)\\|[ \t]*$" "\\1" uses "${row}")
        if(uses MATCHES "every folder")
            set(uses_${folder} "*")
        else()
            string(REGEX MATCHALL "`[a-z]+`" uses_${folder} "${uses}")
            string(REPLACE "`" "" uses_${folder} "${uses_${folder}}")
        endif()
        list(APPEND folders ${folder})
    endforeach()
    foreach(folder IN LISTS folders)
        set(reached "${uses_${folder}}")
        if(NOT reached STREQUAL "*")
            # The table lists each folder's own uses: follow them until nothing new comes.
            set(next "${reached}")
            while(next)
                list(POP_FRONT next used)
                foreach(further IN LISTS uses_${used})
                    if(NOT further IN_LIST reached)
                        list(APPEND reached ${further})
                        list(APPEND next ${further})
                    endif()
                endforeach()
            endwhile()
        endif()
        set(${prefix}_REACHES_${folder} "${reached}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_FOLDERS "${folders}" PARENT_SCOPE)
endfunction()

# Lists in `out` one line per include of a file under `src_dir` written through "../" or as an
# absolute path: an include names a header from an include root, never around one.
function(kestrova_check_include_paths src_dir out)
    set(violations "")
    file(GLOB_RECURSE sources RELATIVE ${src_dir} ${src_dir}/*)
    foreach(source IN LISTS sources)
        file(STRINGS ${src_dir}/${source} includes REGEX "#[ \t]*include[ \t]*[<\"](/|[^>\"]*\\.\\./)")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]" _ "${line}")
            list(APPEND violations "src/${source}: #include ${CMAKE_MATCH_1}: a path around the include roots")
        endforeach()
    endforeach()
    set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# `text` with the signs that regular expressions read written as themselves.
function(kestrova_regex_literal text out)
    string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Lists in `out` one line per object that read a header its folder may not use, from `listing`:
# the dependency lists as `ninja -t deps` prints them, objects named relative to the build folder
# (src/<folder>/…), headers by the paths the compiler opened, absolute or relative to `build_dir`.
# An object of a folder reads only the headers of its own folder and of those the README's table
# lets it reach, and, below ui/, none of Qt's widget modules. Headers outside the project's src/
# and the build folder (the system's) are not ours.
function(kestrova_check_dependency_edges listing project_dir build_dir readme out)
    kestrova_read_layout(${readme} layout)
    file(RELATIVE_PATH relative_src_root ${build_dir} ${project_dir}/src)
    set(ours "")
    foreach(path ${project_dir}/src ${relative_src_root} ${build_dir})
        kestrova_regex_literal("${path}" pattern)
        list(APPEND ours "${pattern}/")
    endforeach()
    # Paths inside the build folder may be written relative to it.
    list(APPEND ours "[^ \t./]")
    list(JOIN ours "|" ours)
    list(JOIN KESTROVA_WIDGET_MODULES "|" modules)
    file(REAL_PATH ${project_dir}/src src_root)
    # Only the lines that may matter: object lines, and headers of the project or of a widget module.
    file(STRINGS ${listing} lines REGEX "^[^ \t]|^[ \t]+(${ours})|/(${modules})/")
    set(violations "")
    set(reported "")
    set(folder "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ \t][^:]*): (#deps|deps not found)")
            set(object ${CMAKE_MATCH_1})
            set(listed ${CMAKE_MATCH_2})
            set(folder "")
            set(source "")
            if(NOT object MATCHES "^src/([^/]+)/")
                continue()
            endif()
            set(folder ${CMAKE_MATCH_1})
            if(NOT folder IN_LIST layout_FOLDERS)
                list(APPEND violations "${object}: folder ${folder}/ is missing from the README's layout table")
                set(folder "")
            elseif(listed STREQUAL "deps not found")
                list(APPEND violations "${object}: the build wrote no dependency list for it")
                set(folder "")
            endif()
            set(reaches "${layout_REACHES_${folder}}")
            set(widgets_allowed FALSE)
            if(folder STREQUAL "ui" OR "ui" IN_LIST reaches OR reaches STREQUAL "*")
                set(widgets_allowed TRUE)
            endif()
            continue()
        endif()
        if(NOT folder)
            continue()
        endif()
        string(STRIP "${line}" header)
        # The first file of a list is the one compiled: the name a person looks for.
        if(NOT source)
            file(REAL_PATH ${header} source BASE_DIRECTORY ${build_dir})
            file(RELATIVE_PATH source ${project_dir} ${source})
        endif()
        if(header MATCHES "/(${modules})/([^/]+)$")
            # One line per module: the first of its headers that the object read.
            if(NOT widgets_allowed AND NOT "${source}|${CMAKE_MATCH_1}" IN_LIST reported)
                list(APPEND reported "${source}|${CMAKE_MATCH_1}")
                list(APPEND violations
                     "${source} reads ${CMAKE_MATCH_1}/${CMAKE_MATCH_2}: ${folder}/ is below ui/ and may not use Qt's widgets")
            endif()
            continue()
        endif()
        # Include roots are links to the folders, and "../" may step out of one.
        if(NOT DEFINED real_${header})
            file(REAL_PATH ${header} real_${header} BASE_DIRECTORY ${build_dir})
        endif()
        set(real ${real_${header}})
        string(FIND "${real}" "${src_root}/" at)
        if(NOT at EQUAL 0)
            continue()
        endif()
        string(LENGTH "${src_root}/" skip)
        string(SUBSTRING "${real}" ${skip} -1 inside)
        string(REGEX MATCH "^[^/]+" used "${inside}")
        if(NOT inside MATCHES "/" OR used STREQUAL folder OR reaches STREQUAL "*" OR used IN_LIST reaches)
            continue()
        endif()
        if(NOT "${source}|${used}" IN_LIST reported)
            list(APPEND reported "${source}|${used}")
            list(APPEND violations "${source} reads src/${inside}: ${folder}/ may not use ${used}/")
        endif()
    endforeach()
    set(${out} "${violations}" PARENT_SCOPE)
endfunction()

# Checks the edges as part of the build: once every object of src/ is compiled, and again each time
# one is, the dependency lists the build keeps (`ninja -t deps`) are read. Only with Ninja, the
# generator the Makefile configures.
function(kestrova_add_include_edges_check)
    if(NOT CMAKE_GENERATOR MATCHES "Ninja")
        message(STATUS "The include edges are checked only in a Ninja build")
        return()
    endif()
    set(objects "")
    set(listed "")
    get_property(folders DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
                list(APPEND objects "$<TARGET_OBJECTS:${target}>")
                string(APPEND listed "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
            endif()
        endforeach()
    endforeach()
    set(objects_file ${CMAKE_BINARY_DIR}/include_edges_objects.txt)
    file(GENERATE OUTPUT ${objects_file} CONTENT "${listed}")
    set(stamp ${CMAKE_BINARY_DIR}/include_edges.checked)
    set(check ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DOBJECTS=${objects_file} -DNINJA=${CMAKE_MAKE_PROGRAM}
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeEdges.cmake)
    set(KESTROVA_INCLUDE_EDGES_CHECK "${check}" PARENT_SCOPE)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${check}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${objects} ${objects_file} ${PROJECT_SOURCE_DIR}/README.md
                ${PROJECT_SOURCE_DIR}/cmake/IncludeEdges.cmake ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeEdges.cmake
        COMMENT "Checking the include edges against the README's layout table"
        VERBATIM)
    add_custom_target(include_edges ALL DEPENDS ${stamp})
endfunction()
