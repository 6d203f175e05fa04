# Writes a gzip'ed manual page: the roff source TEMPLATE with @AIRWASH_VERSION@ and, when
# HELP_PROGRAM is given, @AIRWASH_HELP@ replaced by that program's --help text set verbatim.
#
# Expects: TEMPLATE, OUTPUT (the .gz), AIRWASH_VERSION, GZIP; optional HELP_PROGRAM.
if(HELP_PROGRAM)
  execute_process(COMMAND ${HELP_PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HELP_PROGRAM} --help failed: ${result}")
  endif()
  # roff: a backslash is \e, a minus \-, and a line that starts with . or ' is protected by \&.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REPLACE "-" "\\-" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(REGEX REPLACE "\n$" "" AIRWASH_HELP "${help}")
endif()
get_filename_component(page "${OUTPUT}" NAME_WLE)
set(roff "${CMAKE_CURRENT_BINARY_DIR}/${page}")
configure_file("${TEMPLATE}" "${roff}" @ONLY)
# -n: no name or time stamp in the archive, so that the package is reproducible.
execute_process(COMMAND ${GZIP} -9 -n -c INPUT_FILE "${roff}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${roff}")
endif()
