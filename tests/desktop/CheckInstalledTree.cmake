# Installs the build into a staging folder, as a packager would, and checks the installed tree.
# The component keeps the manifest apart (install_manifest_Unspecified.txt), so that this
# check never replaces the list `make uninstall` works from.
set(prefix /usr)
set(root "${STAGE}${prefix}")
file(REMOVE_RECURSE "${STAGE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
            ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix ${prefix} --component Unspecified
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

foreach(path
        bin/kestrova
        libexec/kestrova/kestrova-pdf-worker
        share/applications/kestrova.desktop
        share/icons/hicolor/scalable/apps/kestrova.svg
        share/kestrova/pages/index.html
        lib/systemd/user/kestrova-reminders.service
        lib/systemd/user/kestrova-reminders.timer)
    if(NOT EXISTS "${root}/${path}")
        message(FATAL_ERROR "missing from the installed tree: ${prefix}/${path}")
    endif()
endforeach()

file(READ "${root}/lib/systemd/user/kestrova-reminders.service" service)
if(NOT service MATCHES "ExecStart=${prefix}/bin/kestrova --deliver-reminders")
    message(FATAL_ERROR "the reminder service does not run the installed executable:\n${service}")
endif()

find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} "${root}/share/applications/kestrova.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
file(REMOVE_RECURSE "${STAGE}")
