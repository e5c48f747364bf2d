# cmake -DSOURCE=DIR -DBINARY=DIR -P ConfigureWithoutSdl.cmake
# Configures SOURCE with pkg-config finding nothing: configure must stop with
# the message that names the missing libraries and the install command.
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR= ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(all "${out}${err}")
string(REGEX REPLACE "[ \n]+" " " flat "${all}")
file(REMOVE_RECURSE ${BINARY})
if(status EQUAL 0)
  message(FATAL_ERROR "configure without SDL succeeded:\n${all}")
endif()
if(NOT flat MATCHES "missing libraries: sdl2 \\(libsdl2-dev\\), SDL2_image \\(libsdl2-image-dev\\), SDL2_mixer \\(libsdl2-mixer-dev\\), SDL2_ttf \\(libsdl2-ttf-dev\\), fontconfig \\(libfontconfig-dev\\), pixman-1 \\(libpixman-1-dev\\)")
  message(FATAL_ERROR "configure did not name the missing libraries:\n${all}")
endif()
if(NOT flat MATCHES "tools/deps play installs them")
  message(FATAL_ERROR "configure did not name the install command:\n${all}")
endif()
