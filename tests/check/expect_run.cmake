# Runs PROGRAM with ARGS (a ;-list) and fails unless its exit status is
# EXPECTED_STATUS and its standard output matches the regular expression
# EXPECTED_OUTPUT (and its error output EXPECTED_ERRORS, when given). ctest
# alone can test either the status or the output, not both.
execute_process(COMMAND ${PROGRAM} ${ARGS}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
if(NOT status STREQUAL EXPECTED_STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\n${output}${errors}")
endif()
if(NOT output MATCHES "${EXPECTED_OUTPUT}")
    message(FATAL_ERROR "output does not match '${EXPECTED_OUTPUT}':\n${output}${errors}")
endif()
if(DEFINED EXPECTED_ERRORS AND NOT errors MATCHES "${EXPECTED_ERRORS}")
    message(FATAL_ERROR "error output does not match '${EXPECTED_ERRORS}':\n${errors}")
endif()
