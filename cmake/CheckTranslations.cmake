# cmake -DLUPDATE=... -DSOURCES="dir;dir" -DTS=file.ts -DWORK=dir -P CheckTranslations.cmake
# Fails when the program has a text the English translation lacks, or the translation keeps a
# text the program no longer has.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${WORK})
execute_process(COMMAND ${LUPDATE} -locations none ${SOURCES} -ts ${WORK}/${name}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${err}${out}")
endif()
file(READ ${WORK}/${name} text)
string(REGEX MATCHALL "<source>[^<]*</source>\n *<translation type=\"(unfinished|vanished|obsolete)\"" bad "${text}")
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "English translation out of step with the program:\n${bad}")
endif()
message(STATUS "translations in step")
