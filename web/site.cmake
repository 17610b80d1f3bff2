# Lays out the page in SITE (cmake -DSOURCE=web -DSITE=... -P site.cmake):
# the page's own files, and from the npm modules (scripts/deps.sh web) the
# board widget and the move rules that it loads. Run at every build, so
# that modules installed after the configure are taken.
file(GLOB page_files ${SOURCE}/src/*)
file(COPY ${page_files} DESTINATION ${SITE})
set(modules ${SOURCE}/node_modules)
if(NOT EXISTS ${modules}/cm-chessboard/src/Chessboard.js OR NOT EXISTS ${modules}/chess.js/dist/esm/chess.js)
  message(WARNING "No npm modules in ${modules}: the page has no board (sh scripts/deps.sh web installs them)")
  return()
endif()
set(vendor ${SITE}/vendor)
file(COPY ${modules}/cm-chessboard/src ${modules}/cm-chessboard/assets ${modules}/cm-chessboard/LICENSE
  DESTINATION ${vendor}/cm-chessboard)
file(COPY ${modules}/chess.js/dist/esm/chess.js ${modules}/chess.js/LICENSE DESTINATION ${vendor}/chess.js)
