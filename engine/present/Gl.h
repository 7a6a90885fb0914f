#pragma once

// OpenGL 3.3 core functions, loaded once through SDL_GL_GetProcAddress after a context is
// made. Only the presenter includes this header.

#include <string>

#include <GL/glcorearb.h>

// The functions the presenter calls: X(type suffix, name).
#define GUNWARD_GL_FUNCTIONS(X)                         \
    X(GETERROR, GetError)                               \
    X(GETSTRING, GetString)                             \
    X(GETINTEGERV, GetIntegerv)                         \
    X(VIEWPORT, Viewport)                               \
    X(SCISSOR, Scissor)                                 \
    X(ENABLE, Enable)                                   \
    X(DISABLE, Disable)                                 \
    X(CLEARCOLOR, ClearColor)                           \
    X(CLEAR, Clear)                                     \
    X(DEPTHMASK, DepthMask)                             \
    X(DEPTHFUNC, DepthFunc)                             \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
    X(CULLFACE, CullFace)                               \
    X(FRONTFACE, FrontFace)                             \
    X(READPIXELS, ReadPixels)                           \
    X(PIXELSTOREI, PixelStorei)                         \
    X(FINISH, Finish)                                   \
    X(GENVERTEXARRAYS, GenVertexArrays)                 \
    X(BINDVERTEXARRAY, BindVertexArray)                 \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)           \
    X(GENBUFFERS, GenBuffers)                           \
    X(BINDBUFFER, BindBuffer)                           \
    X(BUFFERDATA, BufferData)                           \
    X(BUFFERSUBDATA, BufferSubData)                     \
    X(DELETEBUFFERS, DeleteBuffers)                     \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
    X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)         \
    X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)     \
    X(DRAWARRAYS, DrawArrays)                           \
    X(CREATESHADER, CreateShader)                       \
    X(SHADERSOURCE, ShaderSource)                       \
    X(COMPILESHADER, CompileShader)                     \
    X(GETSHADERIV, GetShaderiv)                         \
    X(GETSHADERINFOLOG, GetShaderInfoLog)               \
    X(CREATEPROGRAM, CreateProgram)                     \
    X(ATTACHSHADER, AttachShader)                       \
    X(LINKPROGRAM, LinkProgram)                         \
    X(GETPROGRAMIV, GetProgramiv)                       \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
    X(DELETESHADER, DeleteShader)                       \
    X(DELETEPROGRAM, DeleteProgram)                     \
    X(USEPROGRAM, UseProgram)                           \
    X(GETUNIFORMLOCATION, GetUniformLocation)           \
    X(UNIFORM1I, Uniform1i)                             \
    X(UNIFORM1F, Uniform1f)                             \
    X(UNIFORM2F, Uniform2f)                             \
    X(UNIFORM3FV, Uniform3fv)                           \
    X(UNIFORM4FV, Uniform4fv)                           \
    X(UNIFORM1FV, Uniform1fv)                           \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)               \
    X(GENTEXTURES, GenTextures)                         \
    X(BINDTEXTURE, BindTexture)                         \
    X(TEXIMAGE2D, TexImage2D)                           \
    X(TEXPARAMETERI, TexParameteri)                     \
    X(DELETETEXTURES, DeleteTextures)                   \
    X(ACTIVETEXTURE, ActiveTexture)                     \
    X(TEXPARAMETERFV, TexParameterfv)                   \
    X(GENFRAMEBUFFERS, GenFramebuffers)                 \
    X(BINDFRAMEBUFFER, BindFramebuffer)                 \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)       \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)   \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)           \
    X(DRAWBUFFER, DrawBuffer)                           \
    X(READBUFFER, ReadBuffer)                           \
    X(POLYGONOFFSET, PolygonOffset)                     \
    X(UNIFORM4F, Uniform4f)                             \
    X(GENERATEMIPMAP, GenerateMipmap)                   \
    X(TEXPARAMETERF, TexParameterf)                     \
    X(GETACTIVEUNIFORM, GetActiveUniform)

namespace engine::gl {

#define GUNWARD_GL_DECLARE(type, name) extern PFNGL##type##PROC name;
GUNWARD_GL_FUNCTIONS(GUNWARD_GL_DECLARE)
#undef GUNWARD_GL_DECLARE

/// Loads every function above from the current context; false with the first missing name.
bool Load(std::string& missing);

}  // namespace engine::gl

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

namespace gl {

/// Writes `bytes` of `data` at the start of the array buffer `buffer`, first growing it (to at
/// least twice its size) when it holds fewer than `bytes`; `capacity` tracks its size.
void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes);

/// A linked program from vertex and fragment source; 0 with the compiler's log on failure.
GLuint Program(const char* vertex, const char* fragment, std::string& log);

/// One of a program's active uniforms as the driver reports it: `name` as given (an array's
/// with its "[0]"), `base` without the index, `size` its element count.
struct ActiveUniform {
    std::string name, base;
    GLint size = 0;
    GLenum type = 0;
    bool array = false;
};
std::vector<ActiveUniform> ActiveUniforms(GLuint program);

/// A shader pass's source file, read through the game's checked file reader; false when it
/// cannot be read.
bool ReadSource(const std::filesystem::path& file, std::string& text);

/// GL textures made from `Texture2D`s on first use, by instance id, and a 1 x 1 white one for
/// untextured drawing. Lives as long as the context.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    GLuint white() const { return _white; }
    /// Uploads again when the texture's pixels were replaced (a new size).
    GLuint Get(const Texture2D& texture);
    /// A texture from RGBA rows (from the top), owned by the caller. A smooth one is filtered
    /// linearly; with `mipmaps` also through its mipmaps (and anisotropically where the driver
    /// can), so that a far or slanted surface does not glitter. Glyphs take none: text drawn a
    /// little smaller than its atlas would read from a blurred level.
    static GLuint Make(int width, int height, const uint8_t* rgba, bool smooth, bool mipmaps = true);

private:
    struct Entry {
        GLuint id;
        int width, height;
    };
    GLuint _white = 0;
    std::unordered_map<int64_t, Entry> _entries;
};

}  // namespace gl
}  // namespace engine
