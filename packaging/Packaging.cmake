# The program folder, packed as MechTalvrin-<version>-Linux.tar.gz:
#   cpack --config build/CPackConfig.cmake      (or: cmake --install build --prefix DIR)
# The folder holds the executable (installed from views/qt), and the user's data
# file ZORE.txt belongs beside it; the program reads nothing from anywhere else.
set(TALVRIN_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
# The README names the version that the project declares.
configure_file(${TALVRIN_PACKAGING_DIR}/README.txt ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY)
install(FILES ${TALVRIN_PACKAGING_DIR}/mechtalvrin.desktop ${TALVRIN_PACKAGING_DIR}/mechtalvrin.svg
              ${CMAKE_BINARY_DIR}/packaging/README.txt
        DESTINATION .)
install(PROGRAMS ${TALVRIN_PACKAGING_DIR}/install-desktop-entry.sh DESTINATION .)

set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME MechTalvrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "BattleTech 'Mech designer")
set(CPACK_PACKAGE_FILE_NAME "MechTalvrin-${PROJECT_VERSION}-Linux")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/;/build[^/]*/;/install/")
include(CPack)
