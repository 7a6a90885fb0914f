#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <GL/glcorearb.h>

namespace engine {

class Camera;
class Material;

namespace gl {
class TextureCache;
}

/// Draws mesh renderers whose material names a shader with that shader's own programs instead
/// of the presenter's lit surface.
///
/// Each pass of the shader is assets/shaders/<pass>.frag, a fragment program under the mesh
/// vertex program here, drawn in pass order with the blending and depth state the presenter
/// set for the material. The fragment program may read `vWorld` (world position), `vObject`
/// (position in the mesh), `vCentre` (the object's origin in the world), `vNormal` (world
/// normal), `vUv`, `vColor` ("_Color" with the renderer's block over it) and `vEmission`, and
/// the uniform `uCameraPosition`. Its float and vec4 uniforms take the material's floats,
/// colours and vectors of the same name (unset: 0); an element k of a uniform array `_Name[n]`
/// takes the property "_Name<k>", so sixteen "_Position0".."_Position15" fill `_Position[16]`.
/// Its 2D samplers take the material's textures of the same name, "_MainTex" its main texture
/// (unset: white). Programs are compiled once per shader, pass and keyword variant (a
/// `#define` per keyword the shader lists that is active on the material). A pass that is
/// missing or does not build is logged once and the material is drawn as the presenter's lit
/// surface.
class MeshShaders {
public:
    /// `sceneProgram` is the presenter's mesh program, put back after each draw.
    MeshShaders(gl::TextureCache& textures, GLuint sceneProgram)
        : _textures(textures), _scene(sceneProgram) {}
    ~MeshShaders();
    MeshShaders(const MeshShaders&) = delete;
    MeshShaders& operator=(const MeshShaders&) = delete;

    /// Draws `instances` instances of the bound vertex array's `indexCount` indices through
    /// `material`'s shader, as seen by `camera`; false (nothing drawn) when the material names
    /// no shader or its programs do not build, so the caller draws it its own way.
    bool Draw(const Material* material, const Camera& camera, GLsizei indexCount, GLsizei instances);

private:
    struct Uniform {
        int id;  // property id
        GLint location;
        GLenum type;  // GL_FLOAT, GL_FLOAT_VEC4 or GL_SAMPLER_2D
    };
    struct Program {
        int64_t shader = 0;  // the shader's instance id
        int pass = 0;
        uint32_t variant = 0;
        GLuint id = 0;  // 0: failed
        GLint view = -1, proj = -1, camera = -1;
        std::vector<Uniform> uniforms;
    };
    Program* ProgramFor(const Material& material, int pass, uint32_t variant);

    gl::TextureCache& _textures;
    GLuint _scene = 0;
    std::vector<Program> _programs;
    std::vector<std::string> _reported;  // shaders and passes logged once
};

}  // namespace engine
