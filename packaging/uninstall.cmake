# Removes the files the last install from this build put in place, as its
# install_manifest.txt lists them, then the program's own folder if nothing
# else is left in it. Folders under share/ are shared with other programs
# and stay. Only what lies under the prefix that install recorded is
# removed: a line outside it, also through ".." or a symlinked folder,
# stops the uninstall before anything is removed, and a symlink is removed
# itself, never what it leads to. The menu entry an install before the
# desktop id left goes too.
#   cmake -DMANIFEST=... -DPREFIX_RECORD=... -DPROGRAM_DIR=lib/salvoren-speak -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (no install from this build)")
endif()
if(NOT EXISTS "${PREFIX_RECORD}")
  message(FATAL_ERROR "Not uninstalling: ${PREFIX_RECORD} does not exist, so the install's prefix is unknown "
    "(install again from this build, then uninstall)")
endif()
file(READ "${PREFIX_RECORD}" prefix)
string(STRIP "${prefix}" prefix)
if(NOT IS_ABSOLUTE "${prefix}" OR NOT IS_DIRECTORY "${prefix}")
  message(FATAL_ERROR "Not uninstalling: the recorded prefix '${prefix}' is no folder")
endif()
file(REAL_PATH "${prefix}" prefix)
if(prefix STREQUAL "/")
  message(FATAL_ERROR "Not uninstalling: the recorded prefix is the root folder")
endif()

# Each line as the file it names once its folder is resolved; the lines
# outside the prefix, named.
file(STRINGS "${MANIFEST}" installed)
set(files)
set(outside)
foreach(line IN LISTS installed)
  get_filename_component(name "${line}" NAME)
  get_filename_component(dir "${line}" DIRECTORY)
  set(resolved "")
  if(IS_ABSOLUTE "${line}" AND NOT name STREQUAL "" AND NOT name STREQUAL "." AND NOT name STREQUAL ".."
      AND IS_DIRECTORY "${dir}")
    file(REAL_PATH "${dir}" dir)
    string(FIND "${dir}/" "${prefix}/" at)
    if(at EQUAL 0)
      set(resolved "${dir}/${name}")
    endif()
  elseif(IS_ABSOLUTE "${line}" AND NOT name STREQUAL "" AND NOT name STREQUAL "." AND NOT name STREQUAL "..")
    # Its folder is gone, and with it the file: nothing to remove.
    continue()
  endif()
  if(resolved STREQUAL "")
    list(APPEND outside "${line}")
  else()
    list(APPEND files "${resolved}")
  endif()
endforeach()
if(outside)
  list(JOIN outside "\n  " outside)
  message(FATAL_ERROR "Not uninstalling: these lines of ${MANIFEST} lie outside the prefix ${prefix}, "
    "which the install did not write:\n  ${outside}")
endif()

set(program_dirs)
set(left)
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    if(IS_DIRECTORY "${file}" AND NOT IS_SYMLINK "${file}")
      list(APPEND left "${file} (a folder)")
      continue()
    endif()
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
  if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}" AND NOT remaining)
    message(STATUS "Removing ${dir}")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()

set(APPLICATIONS "${prefix}/share/applications")
include("${CMAKE_CURRENT_LIST_DIR}/old_desktop_entry.cmake")

if(left)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "Could not remove:\n  ${left}")
endif()
