set(TEST_LIBS library)
set(TEST_DEPENDS drconv)

# Links that lead in circles are made on the host, where the tests cannot.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    add_test(NAME ${name}_links
        COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/make-link-tree.sh" "${runner}" "$<TARGET_FILE:${exe}>")
    set_tests_properties(${name}_links PROPERTIES TIMEOUT 300)
endif()
