cmake_minimum_required(VERSION 3.25)
# Installs the build into a staging folder, as a packager would, and checks the installed tree.
# The component keeps the manifest apart (install_manifest_Unspecified.txt), so that this
# check never replaces the list `make uninstall` works from.
file(REMOVE_RECURSE "${STAGE}")

# Installs as `make install` does (stripped) under `prefix`, into DESTDIR `destdir` when given.
function(install_into prefix destdir)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir}
                ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix ${prefix} --strip --component Unspecified
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install --prefix ${prefix} failed:\n${output}")
    endif()
endfunction()

set(prefix /usr)
set(root "${STAGE}${prefix}")
set(unit_dir share/systemd/user)
install_into(${prefix} "${STAGE}")

foreach(path
        bin/kestrova
        libexec/kestrova/kestrova-pdf-worker
        share/applications/kestrova.desktop
        share/icons/hicolor/scalable/apps/kestrova.svg
        share/kestrova/pages/index.html
        ${unit_dir}/kestrova-reminders.service
        ${unit_dir}/kestrova-reminders.timer)
    if(NOT EXISTS "${root}/${path}")
        message(FATAL_ERROR "missing from the installed tree: ${prefix}/${path}")
    endif()
endforeach()

file(READ "${root}/${unit_dir}/kestrova-reminders.service" service)
if(NOT service MATCHES "ExecStart=${prefix}/bin/kestrova --deliver-reminders")
    message(FATAL_ERROR "the reminder service does not run the installed executable:\n${service}")
endif()

# The installed executables carry no debug information.
find_program(READELF readelf REQUIRED)
foreach(executable bin/kestrova libexec/kestrova/kestrova-pdf-worker)
    execute_process(COMMAND ${READELF} -S --wide "${root}/${executable}" OUTPUT_VARIABLE sections)
    if(sections MATCHES "\\.debug_info")
        message(FATAL_ERROR "${prefix}/${executable} is installed with its debug information")
    endif()
endforeach()

# The user units must sit where `systemd --user` looks, for a system-wide prefix and for the
# README's ~/.local alike. The per-user install goes into a home of its own, without DESTDIR,
# and the user manager's search path is asked with HOME pointing there.
set(home "${STAGE}/home")
install_into("${home}/.local" "")
foreach(path ${unit_dir}/kestrova-reminders.service ${unit_dir}/kestrova-reminders.timer)
    if(NOT EXISTS "${home}/.local/${path}")
        message(FATAL_ERROR "missing from the per-user install: ~/.local/${path}")
    endif()
endforeach()
find_program(SYSTEMD_ANALYZE systemd-analyze)
if(SYSTEMD_ANALYZE)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME --unset=XDG_DATA_DIRS
                --unset=XDG_CONFIG_DIRS --unset=XDG_RUNTIME_DIR HOME=${home}
                ${SYSTEMD_ANALYZE} --user unit-paths
        RESULT_VARIABLE result OUTPUT_VARIABLE searched ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "systemd-analyze --user unit-paths failed:\n${error}")
    endif()
    string(REPLACE "\n" ";" searched "${searched}")
else()
    # The user manager's documented search path (systemd.unit(5)) without the runtime folders.
    set(searched "${home}/.config/systemd/user" /etc/systemd/user "${home}/.local/share/systemd/user"
        /usr/local/share/systemd/user /usr/share/systemd/user /usr/local/lib/systemd/user /usr/lib/systemd/user)
endif()
foreach(folder "${home}/.local/${unit_dir}" "/usr/local/${unit_dir}" "/usr/${unit_dir}")
    if(NOT folder IN_LIST searched)
        string(REPLACE ";" "\n  " searched "${searched}")
        message(FATAL_ERROR "systemd --user does not look in ${folder}; it looks in:\n  ${searched}")
    endif()
endforeach()

find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} "${root}/share/applications/kestrova.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
file(REMOVE_RECURSE "${STAGE}")
