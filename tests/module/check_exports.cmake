# Checks that a loadable module exports exactly the symbols in EXPECTED
# (a ;-list): run as cmake -DNM=... -DMODULE=... -DEXPECTED=... -P this file.
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${MODULE}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${MODULE}")
endif()
string(STRIP "${symbols}" symbols)
string(REPLACE "\n" ";" symbols "${symbols}")
list(SORT symbols)
list(SORT EXPECTED)
if(NOT symbols STREQUAL EXPECTED)
  message(FATAL_ERROR "${MODULE} exports [${symbols}], expected [${EXPECTED}]")
endif()
message(STATUS "${MODULE} exports ${symbols}")
