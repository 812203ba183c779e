# The page: the program (src/app/WebMain.cpp) linked for the browser, with the game's data packed
# into its virtual file system, the JavaScript library of what html5.h lacks (web/library_fps.js)
# and the page around the canvas (web/shell.html).
add_executable(fpsgame src/app/WebMain.cpp)
target_link_libraries(fpsgame PRIVATE app)
# The page's folder holds the page alone: index.html, index.js, index.wasm, index.data and the font.
set(FPS_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set_target_properties(fpsgame PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${FPS_WEB_PAGE_DIR}")
target_link_options(fpsgame PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -lidbfs.js -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  "-sEXPORTED_FUNCTIONS=['_main','_fps_web_query','_fps_web_locate','_fps_web_spawn_enemies']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','ENV','FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_fps.js"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
)
# The game's font beside the page, loaded by the page before the program starts.
add_custom_command(TARGET fpsgame POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy_if_different
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${FPS_WEB_PAGE_DIR}/DejaVuSans.ttf)
set_property(TARGET fpsgame APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/library_fps.js" "${CMAKE_SOURCE_DIR}/web/shell.html")
