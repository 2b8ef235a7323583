# Run by CPack on the staged files, before it packs them: strips the
# programs and the print module as Debian strips its own (dh_strip), which
# also drops the compiler's .comment and .note sections that a plain strip
# keeps.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no programs to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
# The print module, loaded by the window when the user first prints.
file(GLOB_RECURSE modules LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.so")
if(NOT modules)
    message(FATAL_ERROR "no print module to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
list(APPEND programs ${modules})
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_VELMORAN_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
