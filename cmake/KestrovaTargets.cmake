# With Ninja, moc runs again only when a header its last run read changes, so a class added since
# would get no moc and fail to link. The glob's new list reruns CMake, which drops moc's stamp.
function(kestrova_moc_follows_new_files name sources)
    set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
    set(earlier "")
    if(EXISTS ${listing_file})
        file(READ ${listing_file} earlier)
    endif()
    if(NOT earlier STREQUAL "${sources}")
        file(WRITE ${listing_file} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
endfunction()

# Every source folder is one library; files are picked up by glob so that adding
# a class never means editing a shared list.
function(kestrova_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        # A folder whose first class has not landed yet still gives a linkable target.
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
        file(WRITE ${sources} "")
    endif()
    add_library(${name} STATIC ${sources})
    kestrova_moc_follows_new_files(${name} "${sources}")
    # A library exports its own folder alone, from an include root of its own that links to it:
    # another folder's headers are found only through a library linked to it, so an edge that
    # the links do not declare fails to build.
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
endfunction()

# Where tests find "the session bus" unless they start one: nothing listens there.
set(KESTROVA_NO_SESSION_BUS "unix:path=/nonexistent/kestrova-tests/session-bus")

# One GoogleTest executable per folder of tests/, registered with CTest.
function(kestrova_test name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    kestrova_moc_follows_new_files(${name} "${sources}")
    target_link_libraries(${name} PRIVATE kestrova_resources ${ARGN} GTest::gtest GTest::gmock Qt6::Test)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PRIVATE
        KESTROVA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        KESTROVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # One CTest entry per executable: starting Qt once per case would cost more than the cases.
    add_test(NAME ${name} COMMAND ${name})
    # A bus address that leads nowhere: a process without one would start a session bus of its
    # own that outlives the run. Tests that need a bus start their own.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OMP_THREAD_LIMIT=1;TZ=Europe/Paris;LANG=fr_FR.UTF-8;LC_ALL=C.UTF-8;DBUS_SESSION_BUS_ADDRESS=${KESTROVA_NO_SESSION_BUS}")
endfunction()
