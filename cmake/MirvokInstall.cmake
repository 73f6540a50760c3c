# cmake --install (CMAKE_INSTALL_PREFIX, DESTDIR): the client with everything it loads, laid out
# as in the build folder so that its lookups beside the executable hold ("<exe dir>/../lib" for
# the libraries, "<exe dir>/../resources/resources.rcc" for the QML):
#   <prefix>/lib/mirvok/bin/client
#   <prefix>/lib/mirvok/lib/      the bridge, the backend and card libraries, the components
#                                 (the client's own code is linked into the executable)
#   <prefix>/lib/mirvok/resources/resources.rcc
#   <prefix>/bin/mirvok           a symbolic link to the client, for the PATH
#   <prefix>/share/applications/mirvok.desktop and its icon, which open mirvok-app:// links.
# Nothing is registered system-wide: a package's post-install step does that (see README.md).
set(MIRVOK_INSTALL_DIR lib/mirvok)

# A target with an install search path gets a build search path padded with an empty entry (room
# for CMake to rewrite it in place), and an empty entry searches the working directory. So the
# libraries, always loaded beside each other, use their install path "$ORIGIN" in the build too;
# the client keeps the build's absolute path (a copy of it elsewhere still starts and reports a
# missing bridge itself), and the install rewrites that path in place.
install(PROGRAMS $<TARGET_FILE:client> DESTINATION ${MIRVOK_INSTALL_DIR}/bin)
install(CODE "
  file(RPATH_CHANGE
    FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MIRVOK_INSTALL_DIR}/bin/client\"
    OLD_RPATH \"${CMAKE_BINARY_DIR}/lib\" NEW_RPATH \"\$ORIGIN/../lib\")
")
foreach(library DOtherSide mirvok mirvok_quenlet MirvokQ)
  if(TARGET ${library})
    install(TARGETS ${library} LIBRARY DESTINATION ${MIRVOK_INSTALL_DIR}/lib)
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  endif()
endforeach()
if(TARGET client_resources)
  install(FILES ${CMAKE_BINARY_DIR}/resources/resources.rcc
    DESTINATION ${MIRVOK_INSTALL_DIR}/resources)
endif()

install(CODE "
  set(launcher \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/mirvok\")
  message(STATUS \"Installing: \${launcher}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${MIRVOK_INSTALL_DIR}/bin/client \"\${launcher}\" SYMBOLIC)
")
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/mirvok.desktop
  DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/mirvok.svg
  DESTINATION share/icons/hicolor/scalable/apps)
