# The menu entry an earlier install left under its old name, beside the
# one under the desktop's id, would show the program twice: it goes, when
# it is the one this program wrote. Takes APPLICATIONS, the folder.
set(old_entry "${APPLICATIONS}/salvoren-speak.desktop")
if(EXISTS "${old_entry}" AND NOT IS_SYMLINK "${old_entry}")
  file(STRINGS "${old_entry}" wm_class REGEX "^StartupWMClass=salvoren-speak$")
  if(wm_class)
    message(STATUS "Removing the old menu entry ${old_entry}")
    file(REMOVE "${old_entry}")
  endif()
endif()
