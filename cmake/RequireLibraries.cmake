# The libraries the game is built on, checked at configure time so that a
# missing one stops here with one message instead of at link time.
# Each entry: pkg-config module name, the Debian package that provides it.
set(CLUELINE_PKG_MODULES
  "sdl2=libsdl2-dev"
  "SDL2_image=libsdl2-image-dev"
  "SDL2_mixer=libsdl2-mixer-dev"
  "SDL2_ttf=libsdl2-ttf-dev"
  "fontconfig=libfontconfig-dev"
  "pixman-1=libpixman-1-dev"
  "libpng=libpng-dev")

function(clueline_require_libraries)
  set(missing "")
  find_package(PkgConfig QUIET)
  find_package(ZLIB QUIET)
  if(NOT ZLIB_FOUND)
    list(APPEND missing "zlib (zlib1g-dev)")
  endif()
  if(NOT PKG_CONFIG_FOUND)
    list(APPEND missing "pkg-config (pkg-config)")
  else()
    set(modules "")
    foreach(entry IN LISTS CLUELINE_PKG_MODULES)
      string(REPLACE "=" ";" pair "${entry}")
      list(GET pair 0 module)
      list(GET pair 1 package)
      pkg_check_modules(CLUELINE_CHECK_${module} QUIET ${module})
      if(NOT CLUELINE_CHECK_${module}_FOUND)
        list(APPEND missing "${module} (${package})")
      endif()
      list(APPEND modules ${module})
    endforeach()
  endif()
  if(missing)
    list(JOIN missing ", " names)
    message(FATAL_ERROR "missing libraries: ${names}; tools/deps play installs them")
  endif()
  pkg_check_modules(SDL2 REQUIRED QUIET IMPORTED_TARGET GLOBAL ${modules})
endfunction()
