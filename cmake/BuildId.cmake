# Writes BuildId.h with the commit the game is built from (and "-dirty" for uncommitted changes).
cmake_policy(VERSION 3.25)
# Run at every build; the header is only rewritten when the identity changes.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE BUILD_ID OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE RC)
if(NOT RC EQUAL 0 OR BUILD_ID STREQUAL "")
    set(BUILD_ID "unknown")
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#pragma once\n#define TUMBLESHOT_BUILD_ID \"@BUILD_ID@\"\n" @ONLY)
