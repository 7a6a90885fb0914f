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

# The presenter (engine/present) is the only code that includes SDL or OpenGL. GL functions
# are loaded through SDL_GL_GetProcAddress, so nothing links libGL; glcorearb.h gives the types.
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(engine PRIVATE SDL2::SDL2 PkgConfig::STB)

# Models (engine/render/ModelLoader.cpp) are read from glTF binary files through Assimp.
pkg_check_modules(ASSIMP REQUIRED IMPORTED_TARGET assimp)
target_link_libraries(engine PRIVATE PkgConfig::ASSIMP)

# Fonts are read through FreeType, which is made to read untrusted font files.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(engine PRIVATE PkgConfig::FREETYPE)
