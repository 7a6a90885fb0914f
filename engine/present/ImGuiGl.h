/*
 * Gives Dear ImGui's OpenGL3 back end its GL functions as pointers in engine::imgui_gl. One list
 * macro drives the declarations here and both the definitions and the loading in the presenter's
 * ImGui drawing. The defines at the end then turn each gl name the back end writes into the
 * matching pointer. Load has to succeed before the back end makes its first call, because until
 * then the pointers are null.
 */
#pragma once

// The OpenGL functions Dear ImGui's OpenGL3 back end calls, under their GL names, loaded
// through SDL_GL_GetProcAddress (`Load`) instead of the back end's own loader. The build
// puts this header before the back end's source; the presenter's ImGui drawing loads it.

#include <string>

#include <GL/glcorearb.h>

// Each entry gives the upper-case part of the PFNGL...PROC type and the function name without its
// gl prefix. An entry needs a matching define at the end of the header: without one the pointer is
// loaded, but the back end's call does not reach it. Load demands the whole list, so an entry the
// driver lacks makes it fail even if the function would seldom be called.
#define GUNWARD_IMGUI_GL_FUNCTIONS(X)                   \
    X(ACTIVETEXTURE, ActiveTexture)                     \
    X(ATTACHSHADER, AttachShader)                       \
    X(BINDBUFFER, BindBuffer)                           \
    X(BINDSAMPLER, BindSampler)                         \
    X(BINDTEXTURE, BindTexture)                         \
    X(BINDVERTEXARRAY, BindVertexArray)                 \
    X(BLENDEQUATION, BlendEquation)                     \
    X(BLENDEQUATIONSEPARATE, BlendEquationSeparate)     \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
    X(BUFFERDATA, BufferData)                           \
    X(BUFFERSUBDATA, BufferSubData)                     \
    X(COMPILESHADER, CompileShader)                     \
    X(CREATEPROGRAM, CreateProgram)                     \
    X(CREATESHADER, CreateShader)                       \
    X(DELETEBUFFERS, DeleteBuffers)                     \
    X(DELETEPROGRAM, DeleteProgram)                     \
    X(DELETESHADER, DeleteShader)                       \
    X(DELETETEXTURES, DeleteTextures)                   \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)           \
    X(DETACHSHADER, DetachShader)                       \
    X(DISABLE, Disable)                                 \
    X(DRAWELEMENTS, DrawElements)                       \
    X(DRAWELEMENTSBASEVERTEX, DrawElementsBaseVertex)   \
    X(ENABLE, Enable)                                   \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
    X(GENBUFFERS, GenBuffers)                           \
    X(GENTEXTURES, GenTextures)                         \
    X(GENVERTEXARRAYS, GenVertexArrays)                 \
    X(GETATTRIBLOCATION, GetAttribLocation)             \
    X(GETINTEGERV, GetIntegerv)                         \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
    X(GETPROGRAMIV, GetProgramiv)                       \
    X(GETSHADERINFOLOG, GetShaderInfoLog)               \
    X(GETSHADERIV, GetShaderiv)                         \
    X(GETSTRING, GetString)                             \
    X(GETSTRINGI, GetStringi)                           \
    X(GETUNIFORMLOCATION, GetUniformLocation)           \
    X(ISENABLED, IsEnabled)                             \
    X(LINKPROGRAM, LinkProgram)                         \
    X(PIXELSTOREI, PixelStorei)                         \
    X(POLYGONMODE, PolygonMode)                         \
    X(SCISSOR, Scissor)                                 \
    X(SHADERSOURCE, ShaderSource)                       \
    X(TEXIMAGE2D, TexImage2D)                           \
    X(TEXPARAMETERI, TexParameteri)                     \
    X(UNIFORM1I, Uniform1i)                             \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)               \
    X(USEPROGRAM, UseProgram)                           \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
    X(VIEWPORT, Viewport)

namespace engine::imgui_gl {

// X(BINDBUFFER, BindBuffer) becomes extern PFNGLBINDBUFFERPROC BindBuffer. Being extern, these may
// appear in several source files while the storage is defined in just one.
#define GUNWARD_IMGUI_GL_DECLARE(type, name) extern PFNGL##type##PROC name;
// The pointers sit in a namespace of their own, so BindBuffer here and BindBuffer in engine::gl
// are separate variables, and loading one set does not fill the other.
GUNWARD_IMGUI_GL_FUNCTIONS(GUNWARD_IMGUI_GL_DECLARE)
#undef GUNWARD_IMGUI_GL_DECLARE

/// Loads every function above from the current context; false with the first missing name.
bool Load(std::string& missing);

}  // namespace engine::imgui_gl

// The back end calls them by their GL names.
#define glActiveTexture engine::imgui_gl::ActiveTexture
// These defines ignore namespaces and last to the end of the source file that includes the header,
// so code after the include that writes a gl name reaches these pointers too. The GL header has to
// be included before them, as it is above, so that its own text is not rewritten.
#define glAttachShader engine::imgui_gl::AttachShader
#define glBindBuffer engine::imgui_gl::BindBuffer
// A sampler object bound to a texture unit overrides the texture's own filtering, which is why the
// back end has to be able to unbind it.
#define glBindSampler engine::imgui_gl::BindSampler
#define glBindTexture engine::imgui_gl::BindTexture
#define glBindVertexArray engine::imgui_gl::BindVertexArray
#define glBlendEquation engine::imgui_gl::BlendEquation
#define glBlendEquationSeparate engine::imgui_gl::BlendEquationSeparate
#define glBlendFuncSeparate engine::imgui_gl::BlendFuncSeparate
#define glBufferData engine::imgui_gl::BufferData
#define glBufferSubData engine::imgui_gl::BufferSubData
#define glCompileShader engine::imgui_gl::CompileShader
#define glCreateProgram engine::imgui_gl::CreateProgram
#define glCreateShader engine::imgui_gl::CreateShader
#define glDeleteBuffers engine::imgui_gl::DeleteBuffers
#define glDeleteProgram engine::imgui_gl::DeleteProgram
#define glDeleteShader engine::imgui_gl::DeleteShader
#define glDeleteTextures engine::imgui_gl::DeleteTextures
#define glDeleteVertexArrays engine::imgui_gl::DeleteVertexArrays
#define glDetachShader engine::imgui_gl::DetachShader
#define glDisable engine::imgui_gl::Disable
// A macro replaces whole tokens only, so this define does not touch glDrawElementsBaseVertex,
// which needs its own.
#define glDrawElements engine::imgui_gl::DrawElements
// The base vertex is added to each index, which lets draw lists with small indices share one large
// vertex buffer.
#define glDrawElementsBaseVertex engine::imgui_gl::DrawElementsBaseVertex
#define glEnable engine::imgui_gl::Enable
#define glEnableVertexAttribArray engine::imgui_gl::EnableVertexAttribArray
#define glGenBuffers engine::imgui_gl::GenBuffers
#define glGenTextures engine::imgui_gl::GenTextures
#define glGenVertexArrays engine::imgui_gl::GenVertexArrays
#define glGetAttribLocation engine::imgui_gl::GetAttribLocation
// Together with glIsEnabled this lets the back end record the GL state it changes and put it back
// after drawing.
#define glGetIntegerv engine::imgui_gl::GetIntegerv
#define glGetProgramInfoLog engine::imgui_gl::GetProgramInfoLog
#define glGetProgramiv engine::imgui_gl::GetProgramiv
#define glGetShaderInfoLog engine::imgui_gl::GetShaderInfoLog
#define glGetShaderiv engine::imgui_gl::GetShaderiv
#define glGetString engine::imgui_gl::GetString
// A core profile lists its extensions one at a time through this function; asking glGetString for
// them all is an error there.
#define glGetStringi engine::imgui_gl::GetStringi
#define glGetUniformLocation engine::imgui_gl::GetUniformLocation
#define glIsEnabled engine::imgui_gl::IsEnabled
#define glLinkProgram engine::imgui_gl::LinkProgram
#define glPixelStorei engine::imgui_gl::PixelStorei
#define glPolygonMode engine::imgui_gl::PolygonMode
// ImGui clips each draw command to a rectangle, which the back end applies as a scissor box in
// framebuffer pixels. The scale set on the draw data therefore affects clipping.
#define glScissor engine::imgui_gl::Scissor
#define glShaderSource engine::imgui_gl::ShaderSource
#define glTexImage2D engine::imgui_gl::TexImage2D
#define glTexParameteri engine::imgui_gl::TexParameteri
#define glUniform1i engine::imgui_gl::Uniform1i
#define glUniformMatrix4fv engine::imgui_gl::UniformMatrix4fv
#define glUseProgram engine::imgui_gl::UseProgram
#define glVertexAttribPointer engine::imgui_gl::VertexAttribPointer
// The last define closes the list; a define whose name has no entry in the function list would
// point at an undeclared variable and fail to compile where it is used.
#define glViewport engine::imgui_gl::Viewport
