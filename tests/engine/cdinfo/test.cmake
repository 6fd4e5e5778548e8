set(TEST_LIBS engine)
set(TEST_DEPENDS zcdinfo znetdtct)
# The demo disc, read by mmcdda32.dll, gets the id that libcddb computes.
if(TARGET mmcdda32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    list(APPEND TEST_DEPENDS mmcdda32)
    add_test(NAME engine_cdinfo_demo_discid
             COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/${rel}/demo_discid.sh" "${runner}"
                     "$<TARGET_FILE:${exe}>" "${CANTARO_DIST_DIR}")
    set_tests_properties(engine_cdinfo_demo_discid PROPERTIES
        ENVIRONMENT "CANTARO_DIST=${dist_win};CANTARO_SOURCE=${source_win}" TIMEOUT 300)
endif()
