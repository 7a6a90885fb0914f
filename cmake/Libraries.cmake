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

# Dear ImGui draws the developer tools' immediate-mode interface. Its core (libimgui.a) runs
# in engine/gui, headless too; Debian ships its SDL2 and OpenGL3 back ends only as example
# sources, compiled here into an object library of our own that goes into the engine. The
# OpenGL3 one reaches GL through the presenter's table, loaded with SDL_GL_GetProcAddress
# (engine/present/ImGuiGl.h), instead of its own loader, which would open libGL by itself.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(IMGUI_BACKEND_SOURCES imgui_impl_opengl3.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
find_path(IMGUI_BACKEND_HEADERS imgui_impl_opengl3.h PATH_SUFFIXES imgui/backends REQUIRED)
add_library(gunward_imgui OBJECT ${IMGUI_BACKEND_SOURCES}/imgui_impl_opengl3.cpp
    ${IMGUI_BACKEND_SOURCES}/imgui_impl_sdl.cpp)
target_include_directories(gunward_imgui SYSTEM PUBLIC ${IMGUI_BACKEND_HEADERS})
target_link_libraries(gunward_imgui PUBLIC PkgConfig::IMGUI PRIVATE SDL2::SDL2)
target_compile_definitions(gunward_imgui PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
set_source_files_properties(${IMGUI_BACKEND_SOURCES}/imgui_impl_opengl3.cpp TARGET_DIRECTORY gunward_imgui
    PROPERTIES COMPILE_OPTIONS "-include;${CMAKE_SOURCE_DIR}/engine/present/ImGuiGl.h")
target_link_libraries(engine PRIVATE gunward_imgui PkgConfig::IMGUI)
