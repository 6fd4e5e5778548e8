# The tests load the built DLL from dist/ (copied into a scratch folder).
set(TEST_DEPENDS zcdinfo)
# The disc ids that the tests expect are libcddb's: checked natively here.
add_test(NAME components_zcdinfo_libcddb
         COMMAND python3 "${CMAKE_CURRENT_SOURCE_DIR}/${rel}/libcddb_discid.py" --check)
