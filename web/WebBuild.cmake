# The page's build (emcmake): the libraries the game needs, compiled to WebAssembly from the
# sources Debian ships (unpacked by scripts/web.sh into FPS_WEB_SOURCES), and the browser's own
# pieces where it has them: WebGL 2 for the window, WebAudio for sound, fetch for the network,
# its font rasteriser for text. nlohmann-json is header-only (Debian's headers).
enable_language(C)
set(FPS_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/web-src" CACHE PATH "Debian sources of the web build's libraries")
set(FPS_BENCH OFF CACHE BOOL "" FORCE)

# The browser toolchain's C++ library lacks a few C++20 names the code uses (web/compat).
# The game catches exceptions (data files that do not parse, among others): the C++ library built
# with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options(-isystem "${CMAKE_SOURCE_DIR}/web/compat" -Wno-deprecated-experimental-coroutine)

# SQLite: the amalgamation made from Debian's source tree (scripts/web.sh), with the options the
# store needs in a single-threaded page: no threads, no shared-memory WAL (the store's file lives
# in memory and is mirrored to IndexedDB whole), no extension loading.
set(FPS_WEB_SQLITE "${FPS_WEB_SOURCES}/sqlite-amal" CACHE PATH "")
add_library(fps_sqlite3 STATIC "${FPS_WEB_SQLITE}/sqlite3.c")
target_include_directories(fps_sqlite3 SYSTEM PUBLIC "${FPS_WEB_SQLITE}")
target_compile_definitions(fps_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(fps_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS fps_sqlite3)

# Recast, Detour and DetourCrowd from Debian's recastnavigation source.
file(GLOB FPS_WEB_RECAST_DIR LIST_DIRECTORIES true "${FPS_WEB_SOURCES}/recastnavigation-*")
list(GET FPS_WEB_RECAST_DIR 0 FPS_WEB_RECAST_DIR)
foreach(part Recast Detour DetourCrowd)
  file(GLOB part_srcs "${FPS_WEB_RECAST_DIR}/${part}/Source/*.cpp")
  add_library(fps_${part} STATIC ${part_srcs})
  target_include_directories(fps_${part} SYSTEM PUBLIC "${FPS_WEB_RECAST_DIR}/${part}/Include")
  target_compile_options(fps_${part} PRIVATE -w)
  # Their sources as Debian ships them, one unit each even in a unity build of ours.
  set_target_properties(fps_${part} PROPERTIES UNITY_BUILD OFF)
endforeach()
target_link_libraries(fps_DetourCrowd PUBLIC fps_Detour)
set(RECAST_INCLUDE_DIR "${FPS_WEB_RECAST_DIR}/Recast/Include" "${FPS_WEB_RECAST_DIR}/Detour/Include"
    "${FPS_WEB_RECAST_DIR}/DetourCrowd/Include")
set(RECAST_LIB fps_Recast)
set(DETOUR_LIB fps_Detour)
set(DETOUR_CROWD_LIB fps_DetourCrowd)

# Header-only JSON: Debian's headers.
# Only its folder is put on the include path, never the host's whole /usr/include.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK /usr/include/nlohmann "${CMAKE_BINARY_DIR}/json-include/nlohmann" SYMBOLIC)
add_library(fps_nlohmann_json INTERFACE)
target_include_directories(fps_nlohmann_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/json-include")
add_library(nlohmann_json::nlohmann_json ALIAS fps_nlohmann_json)
add_library(Threads::Threads INTERFACE IMPORTED)
# zlib only writes the desktop's screenshots (the browser takes its own).
add_library(ZLIB::ZLIB INTERFACE IMPORTED)

# Sources of the native backends and network that the page replaces.
set(FPS_NATIVE_ONLY_SOURCES
    "platform/backend/(DesktopBackend|SdlAudio|SdlLibrary|PngWriter)\\.cpp$"
    "platform/sdk/(AsyncHttpTransport|CurlLibrary|HttpClient|UrlParts)\\.cpp$"
    "driver/(DesktopSession|LayoutCheck)\\.cpp$"
    "app/main\\.cpp$")
