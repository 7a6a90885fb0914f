/*
 * Draws a mesh batch with the programs its material's shader names, or returns false so that the
 * caller draws it with its own. Draw works out the keyword variant, asks ProgramFor for each pass
 * and starts drawing once all of them are there, so a material is not left half drawn. ProgramFor
 * builds a program on first use and keeps it, failures included, with the list of uniforms a
 * material can set. The caller must already have bound the vertex array, the main texture on unit
 * 0 and the blending and depth state.
 */
#include "engine/present/MeshShaders.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "engine/present/Gl.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The presenter's per-instance layout (model matrix, colour, emission, uv scale and offset).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUvTransform;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vWorld;
out vec3 vObject;
out vec3 vCentre;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vObject = aPos;
    vCentre = iModel[3].xyz;
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vec2 uv = aUv * iUvTransform.xy + iUvTransform.zw;
    vUv = vec2(uv.x, 1.0 - uv.y);
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uProj * (uView * world);
}
)";

// Units from here up go to a program's further samplers, so the shadow map on unit 1 stays bound
// for the next batch that the presenter's own program draws.
constexpr GLint kFirstTextureUnit = 2;  // 0 holds the main texture, 1 the shadow map


}  // namespace

// Needs the GL context to be alive still: Presenter::Impl resets this object before it deletes the
// context.
MeshShaders::~MeshShaders() {
    for (Program& p : _programs)
        if (p.id) gl::DeleteProgram(p.id);
}

// Finds or builds the program of one shader, pass and keyword variant; null means it failed. The
// pointer goes into _programs, and a later call that builds another program can move the vector's
// elements, so it must not be kept across such a call.
MeshShaders::Program* MeshShaders::ProgramFor(const Material& material, int pass, uint32_t variant) {
    const Shader& shader = *material.shaderAsset.get();
    for (Program& p : _programs)
        if (p.shader == shader.GetInstanceID() && p.pass == pass && p.variant == variant)
            return p.id ? &p : nullptr;
    Program p;
    p.shader = shader.GetInstanceID();
    p.pass = pass;
    p.variant = variant;
    const std::string& passName = shader.passes[static_cast<size_t>(pass)];
    const auto file = Paths::assetsRoot() / "shaders" / (passName + ".frag");
    std::string body, failure;
    if (!gl::ReadSource(file, body)) {
        failure = "pass " + std::to_string(pass) + " has no program '" + file.string() + "'";
    } else {
        // The defines go between the version line, which GLSL wants first, and the file's text, so
        // the .frag file carries no version line of its own. Bit k stands for the shader's k-th
        // keyword: variant 5 defines keywords 0 and 2.
        std::string source = "#version 330 core\n";
        for (size_t k = 0; k < shader.keywords.size() && k < 32; ++k)
            if (variant & (1u << k)) source += "#define " + shader.keywords[k] + "\n";
        source += body;
        std::string log;
        p.id = gl::Program(kVertex, source.c_str(), log);
        if (!p.id) failure = "pass " + std::to_string(pass) + " ('" + passName + "') does not build: " + log;
    }
    if (p.id) {
        p.view = gl::GetUniformLocation(p.id, "uView");
        p.proj = gl::GetUniformLocation(p.id, "uProj");
        p.camera = gl::GetUniformLocation(p.id, "uCameraPosition");
        // The values a material can set: the program's own uniforms, array elements one by one.
        for (const gl::ActiveUniform& u : gl::ActiveUniforms(p.id)) {
            const GLenum type = u.type;
            // A uniform of another type, such as vec3 or int, gets no entry here, so a material
            // cannot set it.
            if (type != GL_FLOAT && type != GL_FLOAT_VEC4 && type != GL_SAMPLER_2D) continue;
            const std::string& base = u.base;
            const bool array = u.array;
            const GLint size = u.size;
            if (base.rfind("u", 0) == 0 && base.size() > 1 &&
                std::isupper(static_cast<unsigned char>(base[1])))
                continue;  // the player's own (uView, uCameraPosition, ...)
            for (GLint k = 0; k < (array ? size : 1); ++k) {
                const std::string element = array ? base + "[" + std::to_string(k) + "]" : base;
                const GLint location = gl::GetUniformLocation(p.id, element.c_str());
                // GL gives -1 for an element that the linked program does not use; there is
                // nothing to set for it.
                if (location < 0) continue;
                const std::string property = array ? base + std::to_string(k) : base;
                p.uniforms.push_back({Shader::PropertyToID(property), location, type});
            }
        }
    }
    if (!failure.empty()) {
        // Once per shader and pass: every variant of a broken program fails alike.
        const std::string key = shader.shaderName + "#" + std::to_string(pass);
        if (std::find(_reported.begin(), _reported.end(), key) == _reported.end()) {
            _reported.push_back(key);
            Log::Error("The shader '" + shader.shaderName + "' " + failure + "; the material '" +
                       material.name + "' is drawn as a plain surface");
        }
    }
    // Kept even when the build failed: the search at the top then finds the zero id, and the file
    // is not read and compiled again at each draw.
    _programs.push_back(std::move(p));
    return _programs.back().id ? &_programs.back() : nullptr;
}

bool MeshShaders::Draw(const Material* material, const Camera& camera, GLsizei indexCount,
                       GLsizei instances) {
    const Shader* shader = material ? material->shaderAsset.get() : nullptr;
    if (!shader || shader->passes.empty()) return false;
    // Keywords past the 32nd have no bit and select nothing. ProgramFor stops at the same limit,
    // and the two loops must agree on it and on the bit order.
    uint32_t variant = 0;
    for (size_t k = 0; k < shader->keywords.size() && k < 32; ++k)
        if (material->IsKeywordEnabled(shader->keywords[k])) variant |= 1u << k;
    // Every pass builds, or the material is drawn as the presenter's surface.
    const int passes = static_cast<int>(shader->passes.size());
    // This round may add to _programs. The drawing loop below finds its programs already built, so
    // the reference it takes stays valid while in use.
    for (int pass = 0; pass < passes; ++pass)
        if (!ProgramFor(*material, pass, variant)) return false;
    static const int mainTex = Shader::PropertyToID("_MainTex");
    const ShaderProperties& values = material->properties();
    const Vector3 eye = camera.transform().position();
    for (int pass = 0; pass < passes; ++pass) {
        Program& p = *ProgramFor(*material, pass, variant);
        gl::UseProgram(p.id);
        gl::UniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(camera.worldToCameraMatrix()));
        gl::UniformMatrix4fv(p.proj, 1, GL_FALSE, glm::value_ptr(camera.projectionMatrix()));
        gl::Uniform3fv(p.camera, 1, glm::value_ptr(eye));
        GLint unit = kFirstTextureUnit;
        for (const Uniform& u : p.uniforms) {
            switch (u.type) {
                case GL_FLOAT:
                    gl::Uniform1f(u.location, values.GetFloat(u.id));
                    break;
                case GL_FLOAT_VEC4: {
                    // A colour wins over a vector of the same name. With neither, zero is still
                    // sent, because the program keeps the values of the last material drawn with
                    // it.
                    Vector4 v(0.0f);
                    if (values.HasColor(u.id))
                        v = values.GetColor(u.id).ToVector4();
                    else if (values.HasVector(u.id))
                        v = values.GetVector(u.id);
                    gl::Uniform4f(u.location, v.x, v.y, v.z, v.w);
                    break;
                }
                case GL_SAMPLER_2D: {
                    if (u.id == mainTex) {
                        gl::Uniform1i(u.location, 0);  // bound by the presenter
                        break;
                    }
                    const Texture2D* t = material->GetTexture<Texture2D>(u.id);
                    gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                    gl::BindTexture(GL_TEXTURE_2D, t ? _textures.Get(*t) : _textures.white());
                    gl::Uniform1i(u.location, unit);
                    // Two further samplers take units 2 and 3; the count starts again for the next
                    // pass.
                    ++unit;
                    break;
                }
                default:
                    break;
            }
        }
        // The presenter binds the next batch's main texture without choosing a unit, so unit 0
        // must be active again.
        gl::ActiveTexture(GL_TEXTURE0);
        gl::DrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    }
    // The presenter selects its program once, before its batch loop, so a later batch that falls
    // back on it relies on this line.
    gl::UseProgram(_scene);
    return true;
}

}  // namespace engine
