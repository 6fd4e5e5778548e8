# The Music Search folder that ships with the program: the start page, its
# package description and its pictures, drawn at build time into dist/MSearch/.
set(msearch_source "${CMAKE_SOURCE_DIR}/resources/search")
set(msearch_dir "${CANTARO_DIST_DIR}/MSearch")
set(msearch_stamp "${CMAKE_BINARY_DIR}/msearch.stamp")
add_custom_command(
    OUTPUT "${msearch_stamp}"
    COMMAND "${CANTARO_ART_PYTHON}" "${msearch_source}/make_msearch.py" "${msearch_dir}"
    COMMAND ${CMAKE_COMMAND} -E touch "${msearch_stamp}"
    DEPENDS "${msearch_source}/make_msearch.py" "${msearch_source}/msearch.smi"
        "${msearch_source}/msearch.vqp"
    COMMENT "Drawing the Music Search start page"
    VERBATIM)
add_custom_target(msearch_content ALL DEPENDS "${msearch_stamp}")
