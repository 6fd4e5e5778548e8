# The tables the tests write are read back by outside readers on the host.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    add_test(NAME ${name}_files
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/${rel}/check-files.sh" "$<TARGET_FILE:${exe}>" "OutsideReaders.*")
    set_tests_properties(${name}_files PROPERTIES TIMEOUT 900)
endif()
