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

install(TARGETS client RUNTIME DESTINATION ${MIRVOK_INSTALL_DIR}/bin)
# The build folder has the same layout, so the build uses the install's relative search paths
# too: CMake would otherwise pad the build's absolute path with an empty entry (a search of the
# working directory) to leave room for the install's.
set_target_properties(client PROPERTIES INSTALL_RPATH "$ORIGIN/../lib" BUILD_WITH_INSTALL_RPATH ON)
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
