# CPack runs this after it has installed the files into its staging folder
# and before it builds the Debian package: the package takes Debian's
# layout, which `make install` does not. The engine goes to /usr/games as
# Debian's chess engines do; the manual page and the changelog are
# compressed (gzip -9n: no name or time stamp inside, so that two builds
# give the same bytes); the copyright file joins the README.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docs "${root}/share/doc/velmira")

file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/velmira" "${root}/games/velmira")
file(REMOVE_RECURSE "${root}/bin")

function(compress source target)
  execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${source}: ${status}")
  endif()
endfunction()

compress("${root}/share/man/man6/velmira.6" "${root}/share/man/man6/velmira.6.gz")
file(REMOVE "${root}/share/man/man6/velmira.6")
compress("${CPACK_VELMIRA_SOURCE_DIR}/doc/changelog" "${docs}/changelog.gz")
configure_file("${CPACK_VELMIRA_SOURCE_DIR}/doc/copyright" "${docs}/copyright" COPYONLY)
file(CHMOD "${docs}/changelog.gz" "${docs}/copyright" "${root}/share/man/man6/velmira.6.gz"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
