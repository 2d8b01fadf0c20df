# cmake -DNM=nm -DMODULO=module.so -DSALIDA=list -P Lista_dinamica.cmake: the linker's
# dynamic list of the symbols the module takes from its program (its undefined ones).
execute_process(COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULO}
    OUTPUT_VARIABLE simbolos COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "@[^\n]*" "" simbolos "${simbolos}")
string(REGEX REPLACE "([^\n]+)" "    \"\\1\";" simbolos "${simbolos}")
file(WRITE ${SALIDA}.nuevo "{\n${simbolos}};\n")
# Unchanged, the list keeps its time: the program is not linked again for nothing.
file(COPY_FILE ${SALIDA}.nuevo ${SALIDA} ONLY_IF_DIFFERENT)
