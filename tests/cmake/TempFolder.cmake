# cmake -DDIR=PATH -DMODE=prepare|check -P TempFolder.cmake
# The tests' own TMPDIR: emptied before they run, and after them it must be
# empty again, since whatever a test leaves there it leaves on every machine.
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE ${DIR})
  file(MAKE_DIRECTORY ${DIR})
  return()
endif()
file(GLOB left RELATIVE ${DIR} ${DIR}/*)
if(left)
  list(LENGTH left count)
  list(SUBLIST left 0 5 some)
  message(FATAL_ERROR "${count} entries left in ${DIR}, e.g. ${some}")
endif()
