# Makes the browser build's site from the linked page: its files, the web app manifest and icons,
# and the service worker, all stamped with the build's content hash.
#   cmake -DLINKED=dir -DSITE=dir -DWEB=src/app/web -DICON=twofold.svg -DART=bg.svg -DRSVG=rsvg-convert -P site.cmake
# The manifest's and the page's colours are the start screen's sky (its gradient's top and bottom).
file(READ "${ART}" art)
string(REGEX MATCHALL "stop-color=\"#[0-9a-fA-F]+\"" stops "${art}")
list(LENGTH stops count)
if(count LESS 2)
  message(FATAL_ERROR "${ART}: no gradient stops to take the web app's colours from")
endif()
list(GET stops 0 theme)
list(GET stops -1 background)
string(REGEX REPLACE ".*\"(#[0-9a-fA-F]+)\"" "\\1" theme "${theme}")
string(REGEX REPLACE ".*\"(#[0-9a-fA-F]+)\"" "\\1" background "${background}")

file(MAKE_DIRECTORY "${SITE}/icons")
foreach(f twofold.js twofold.wasm twofold.data)
  file(COPY_FILE "${LINKED}/${f}" "${SITE}/${f}" ONLY_IF_DIFFERENT)
endforeach()
file(READ "${WEB}/twofold.webmanifest" manifest)
string(REPLACE "@TWOFOLD_THEME@" "${theme}" manifest "${manifest}")
string(REPLACE "@TWOFOLD_BACKGROUND@" "${background}" manifest "${manifest}")
file(WRITE "${SITE}/twofold.webmanifest" "${manifest}")

# Icons from the game's own: as it is, and for masks (a phone's round or squircle icons) drawn
# smaller on a full square of the background, inside the circle every mask keeps.
file(READ "${ICON}" icon)
string(REGEX REPLACE "<\\?xml[^>]*\\?>" "" icon "${icon}")
string(REGEX MATCH "<svg[^>]*>" root "${icon}")
string(REGEX MATCH "viewBox=\"[^\"]*\"" view_box "${root}")
if(NOT view_box)
  message(FATAL_ERROR "${ICON}: no viewBox to scale the maskable icon by")
endif()
string(REPLACE "${root}" "<svg x=\"20\" y=\"20\" width=\"60\" height=\"60\" ${view_box}>" icon "${icon}")
file(WRITE "${SITE}/icons/maskable.svg"
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n"
  "<rect width=\"100\" height=\"100\" fill=\"${background}\"/>\n${icon}</svg>\n")
foreach(icon_job "192;${ICON};twofold-192" "512;${ICON};twofold-512" "512;${SITE}/icons/maskable.svg;twofold-maskable-512")
  list(GET icon_job 0 size)
  list(GET icon_job 1 source)
  list(GET icon_job 2 name)
  execute_process(COMMAND "${RSVG}" -w ${size} -h ${size} -o "${SITE}/icons/${name}.png" "${source}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${RSVG} could not draw ${source}")
  endif()
endforeach()
file(REMOVE "${SITE}/icons/maskable.svg")

file(READ "${LINKED}/twofold.html" html)
string(REPLACE "@TWOFOLD_THEME@" "${theme}" html "${html}")
string(REPLACE "@TWOFOLD_BACKGROUND@" "${background}" html "${html}")

# The stamp: the hash of every file the service worker caches (the page before its stamp).
set(files twofold.html twofold.js twofold.wasm twofold.data twofold.webmanifest
          icons/twofold-192.png icons/twofold-512.png icons/twofold-maskable-512.png)
string(SHA256 digest "${html}")
set(hashes "twofold.html ${digest}\n")
foreach(f IN LISTS files)
  if(NOT f STREQUAL "twofold.html")
    file(SHA256 "${SITE}/${f}" digest)
    string(APPEND hashes "${f} ${digest}\n")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 version)

string(REPLACE "@TWOFOLD_VERSION@" "${version}" html "${html}")
string(REPLACE "src=\"twofold.js\"" "src=\"twofold.js?v=${version}\"" html "${html}")
file(WRITE "${SITE}/twofold.html" "${html}")

# The worker caches the stamped names the page asks for.
set(cached "")
foreach(f IN LISTS files)
  if(f MATCHES "^twofold\\.(js|wasm|data)$")
    string(APPEND cached "'${f}?v=${version}', ")
  else()
    string(APPEND cached "'${f}', ")
  endif()
endforeach()
string(REGEX REPLACE ", $" "" cached "${cached}")
file(READ "${WEB}/sw.js" worker)
string(REPLACE "@TWOFOLD_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@TWOFOLD_FILES@" "${cached}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
message(STATUS "web site ${version} in ${SITE}")
