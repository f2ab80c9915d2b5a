# Writes the menu entry for the launcher under PREFIX (install time, once
# the prefix is known): Exec names it quoted, so a prefix with blanks or
# quotes still starts it. Takes ENTRY_IN, ENTRY_OUT and PREFIX.
set(launcher "${PREFIX}/bin/salvoren-speak")
# Inside Exec's quotes ", `, $ and \ take a backslash, and every backslash
# is doubled once more as the file's strings are read; % is doubled.
string(REPLACE "\\" "\\\\" quoted "${launcher}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(SPEAK_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" SPEAK_TRYEXEC "${launcher}")
configure_file("${ENTRY_IN}" "${ENTRY_OUT}" @ONLY)
