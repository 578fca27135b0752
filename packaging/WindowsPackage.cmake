# The Windows program as a portable folder, packed as
# MechTalvrin-<version>-win64.zip:
#   cpack --config build-windows/CPackConfig.cmake
# One folder the user unpacks where he can write: the data file ZORE.txt lives
# beside MechTalvrin.exe, so the package never carries one. The driver stays
# out: it is a test tool, and a second .exe beside the program only puzzles.
# The READMEs are UTF-8 with a byte order mark and CR LF, which every Notepad
# since XP reads as UTF-8; without the mark, Notepad before Windows 10 1903
# takes the file for code page 932.
set(TALVRIN_WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
# MechTalvrin.exe is installed by views/win32.
# The READMEs name the version that the project declares; configure_file
# keeps every other byte and the mark, and writes CR LF again.
foreach(readme README-ja.txt README-en.txt)
  configure_file(${TALVRIN_WINDOWS_PACKAGING_DIR}/${readme} ${CMAKE_BINARY_DIR}/packaging/${readme}
                 @ONLY NEWLINE_STYLE CRLF)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/README-ja.txt ${CMAKE_BINARY_DIR}/packaging/README-en.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME MechTalvrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "BattleTech 'Mech designer")
set(CPACK_PACKAGE_FILE_NAME "MechTalvrin-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
