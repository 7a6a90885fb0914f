# Third-party libraries the engine layer wraps. They are linked privately: no engine header
# includes them, so game code cannot reach them.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast::recast INTERFACE IMPORTED)
target_include_directories(recast::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast::recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
target_link_libraries(engine PRIVATE PkgConfig::BULLET recast::recast)
