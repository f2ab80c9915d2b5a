# Removes the files the last install from this build put in place, as its
# install_manifest.txt lists them, then the program's own folder if nothing
# else is left in it. Folders under share/ are shared with other programs
# and stay.
#   cmake -DMANIFEST=... -DPROGRAM_DIR=lib/salvoren-speak -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (no install from this build)")
endif()

file(STRINGS "${MANIFEST}" installed)
set(program_dirs)
set(left)
foreach(file IN LISTS installed)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
      list(APPEND left "${file}")
    endif()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  if(dir MATCHES "/${PROGRAM_DIR}$")
    list(APPEND program_dirs "${dir}")
  endif()
endforeach()

list(REMOVE_DUPLICATES program_dirs)
foreach(dir IN LISTS program_dirs)
  file(GLOB remaining LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT remaining)
    message(STATUS "Removing ${dir}")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()

if(left)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "Could not remove:\n  ${left}")
endif()
