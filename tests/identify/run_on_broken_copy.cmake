# Copies the four reference files of SOURCE into COPY, breaks the copy as
# BREAK names, and runs PROGRAM on it with ARGS after the folder, checked as
# expect_run.cmake checks a run. BINARY is a file of binary data (any program).
#
# BREAK: shifted_line    the first infection line's codes moved one column
#        unknown_growth  the first growth code "FAN" made "XYZ"
#        short_line      the first tests.txt line cut after column 60
#        binary_tests    tests.txt replaced by BINARY
#        binary_bacteria bacteria.txt replaced by BINARY
#        result_beyond   a result after the last bacterium's on tests.txt's first line
#        empty_tests     tests.txt holding nothing
file(REMOVE_RECURSE ${COPY})
file(MAKE_DIRECTORY ${COPY})
foreach(name bacteria.txt infections.txt suppl.txt tests.txt)
    file(COPY_FILE ${SOURCE}/${name} ${COPY}/${name})
endforeach()

# The first line of a file and what follows it, unchanged by the list and
# escape rules a file(STRINGS) read would apply.
function(split_first_line file first rest)
    file(READ ${COPY}/${file} bytes)
    string(FIND "${bytes}" "\n" end)
    string(SUBSTRING "${bytes}" 0 ${end} line)
    string(SUBSTRING "${bytes}" ${end} -1 after)
    set(${first} "${line}" PARENT_SCOPE)
    set(${rest} "${after}" PARENT_SCOPE)
endfunction()

if(BREAK STREQUAL "shifted_line")
    split_first_line(infections.txt line rest)
    string(SUBSTRING "${line}" 0 43 head)
    string(SUBSTRING "${line}" 43 -1 tail)
    file(WRITE ${COPY}/infections.txt "${head} ${tail}${rest}")
elseif(BREAK STREQUAL "unknown_growth")
    file(READ ${COPY}/bacteria.txt bytes)
    string(FIND "${bytes}" "FAN" at)
    if(at LESS 0)
        message(FATAL_ERROR "no growth code FAN in ${SOURCE}/bacteria.txt to break")
    endif()
    string(SUBSTRING "${bytes}" 0 ${at} head)
    math(EXPR after "${at} + 3")
    string(SUBSTRING "${bytes}" ${after} -1 tail)
    file(WRITE ${COPY}/bacteria.txt "${head}XYZ${tail}")
elseif(BREAK STREQUAL "short_line")
    split_first_line(tests.txt line rest)
    string(SUBSTRING "${line}" 0 60 head)
    file(WRITE ${COPY}/tests.txt "${head}${rest}")
elseif(BREAK STREQUAL "binary_tests")
    file(COPY_FILE ${BINARY} ${COPY}/tests.txt)
elseif(BREAK STREQUAL "binary_bacteria")
    file(COPY_FILE ${BINARY} ${COPY}/bacteria.txt)
elseif(BREAK STREQUAL "result_beyond")
    split_first_line(tests.txt line rest)
    string(STRIP "${line}" line)
    file(WRITE ${COPY}/tests.txt "${line} +${rest}")
elseif(BREAK STREQUAL "empty_tests")
    file(WRITE ${COPY}/tests.txt "")
else()
    message(FATAL_ERROR "unknown BREAK '${BREAK}'")
endif()

set(ARGS ${COPY} ${ARGS})
include(${CMAKE_CURRENT_LIST_DIR}/../check/expect_run.cmake)
