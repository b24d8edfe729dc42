# Writes and installs the desktop entry with the program's full path under the
# prefix being installed to (run by `cmake --install`, see CMakeLists.txt).
set(MK_PROGRAM_PATH "${CMAKE_INSTALL_PREFIX}/${MK_PROGRAM_RELATIVE}")
if(MK_PROGRAM_PATH MATCHES "[ \"\\\\`$]")
  # The entry's rules: a path with a space is quoted, and inside the quotes
  # '"', '`', '$' and '\' are escaped with a backslash (twice, since the
  # file's own string escapes take one).
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\\\\\1" _escaped "${MK_PROGRAM_PATH}")
  set(MK_PROGRAM_PATH "\"${_escaped}\"")
endif()
configure_file(${MK_ENTRY_TEMPLATE} ${MK_ENTRY_BUILD} @ONLY)
file(INSTALL ${MK_ENTRY_BUILD} DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
