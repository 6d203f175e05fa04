# Runs at install time. The window loads the scheme pictures from its working directory, so the
# desktop entry starts the program in the data directory that holds them (Path=). Both Exec= and
# Path= are absolute and name the prefix being installed to, which is only known now:
# `cmake --install --prefix` chooses it, and DESTDIR (CPack's staging) must not appear in it.
#
# Expects: AIRWASH_DESKTOP_TEMPLATE, AIRWASH_DESKTOP_OUTPUT, AIRWASH_INSTALL_BINDIR,
# AIRWASH_INSTALL_DATADIR (as GNUInstallDirs gave them: relative to the prefix, or absolute).

foreach(kind BINDIR DATADIR)
  set(dir "${AIRWASH_INSTALL_${kind}}")
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(NORMAL_PATH dir)
  string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
  set(full_${kind} "${dir}")
endforeach()

# Desktop entry values are strings in which a backslash is written "\\". Exec= is in addition a
# command line: an argument with a reserved character is double-quoted, with ", `, $ and \
# escaped inside the quotes, and a literal % is written %%.
set(program "${full_BINDIR}/airwash")
string(REPLACE "%" "%%" program "${program}")
if(program MATCHES "[] \t\"'\\\\<>~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
  set(program "\"${program}\"")
endif()
string(REPLACE "\\" "\\\\" program "${program}")
set(data "${full_DATADIR}/airwash")
string(REPLACE "\\" "\\\\" data "${data}")

set(AIRWASH_DESKTOP_EXEC "Exec=${program} %f")  # %f: the project file opened with it
set(AIRWASH_DESKTOP_PATH "Path=${data}")
configure_file("${AIRWASH_DESKTOP_TEMPLATE}" "${AIRWASH_DESKTOP_OUTPUT}" @ONLY)
file(INSTALL DESTINATION "${full_DATADIR}/applications" TYPE FILE FILES "${AIRWASH_DESKTOP_OUTPUT}")
