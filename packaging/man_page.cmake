# Writes a manual page from its template and the program's own option table:
#   cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=...
#         -DGAMES_RELEASE_DATE=... -P man_page.cmake
# The program prints the OPTIONS section with its hidden --man-options flag,
# from the same table --help prints, so page and program always agree.
execute_process(COMMAND ${PROGRAM} --man-options
  OUTPUT_VARIABLE MAN_OPTIONS ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR MAN_OPTIONS STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --man-options failed (${result}): ${errors}")
endif()
string(STRIP "${MAN_OPTIONS}" MAN_OPTIONS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
