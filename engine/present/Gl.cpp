/*
 * Holds the OpenGL entry points as function pointers and builds the presenter's buffer, shader and
 * texture helpers on them. The pointers start null, so Load has to succeed with a context current
 * before a GL call is made here; unprefixed names such as BindBuffer are those pointers. Program
 * passes both of its sources through Compile and links the results. TextureCache::Get uploads
 * through Make and keeps the ids until a texture changes size or the cache is destroyed.
 */
#include "engine/present/Gl.h"

#include <SDL.h>

namespace engine::gl {

// X(GENTEXTURES, GenTextures) becomes PFNGLGENTEXTURESPROC GenTextures = nullptr, the one
// definition behind the header's extern declaration.
#define GUNWARD_GL_DEFINE(type, name) PFNGL##type##PROC name = nullptr;
GUNWARD_GL_FUNCTIONS(GUNWARD_GL_DEFINE)
#undef GUNWARD_GL_DEFINE

bool Load(std::string& missing) {
// The lookup name is put together as text, so GenTextures is asked for as glGenTextures. The first
// null result ends the loading and leaves the later pointers as they were.
#define GUNWARD_GL_LOAD(type, name)                                                \
    name = reinterpret_cast<PFNGL##type##PROC>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                                   \
        missing = "gl" #name;                                                      \
        return false;                                                              \
    }
    GUNWARD_GL_FUNCTIONS(GUNWARD_GL_LOAD)
#undef GUNWARD_GL_LOAD
    return true;
}

}  // namespace engine::gl

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/render/Texture2D.h"

namespace engine::gl {

namespace {
// On failure the shader object is already deleted and log holds the driver's text, so a caller
// frees only what it made earlier. On success log is left alone.
GLuint Compile(GLenum kind, const char* source, std::string& log) {
    GLuint s = CreateShader(kind);
    ShaderSource(s, 1, &source, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        GetShaderInfoLog(s, sizeof text, nullptr, text);
        log = text;
        DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    // A buffer of 1000 bytes asked for 1200 becomes 2000, and asked for 5000 becomes 5000.
    // Doubling keeps slowly rising sizes from reallocating on each call. BufferData drops the old
    // contents, which costs nothing because the write below starts at 0.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

std::vector<ActiveUniform> ActiveUniforms(GLuint program) {
    std::vector<ActiveUniform> out;
    GLint count = 0;
    GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint u = 0; u < count; ++u) {
        char name[128];
        GLsizei length = 0;
        ActiveUniform a;
        GetActiveUniform(program, static_cast<GLuint>(u), sizeof(name), &length, &a.size, &a.type, name);
        a.name.assign(name, static_cast<size_t>(std::max(length, 0)));
        a.base = a.name;
        // A uniform reported as "weights[0]" gets the base "weights" and array set; a name without
        // a bracket keeps base equal to name.
        const size_t bracket = a.base.find('[');
        a.array = bracket != std::string::npos;
        if (a.array) a.base.resize(bracket);
        out.push_back(std::move(a));
    }
    return out;
}

bool ReadSource(const std::filesystem::path& file, std::string& text) {
    auto read = ReadTextFile(file);
    if (!read) return false;
    text = std::move(read.value());
    return true;
}

GLuint Program(const char* vertex, const char* fragment, std::string& log) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!f) {
        DeleteShader(v);
        return 0;
    }
    GLuint p = CreateProgram();
    AttachShader(p, v);
    AttachShader(p, f);
    LinkProgram(p);
    // A shader attached to a program is only marked for deletion here; GL frees it once the
    // program goes, so both outcomes of the link are covered.
    DeleteShader(v);
    DeleteShader(f);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        GetProgramInfoLog(p, sizeof text, nullptr, text);
        log = text;
        DeleteProgram(p);
        return 0;
    }
    return p;
}

GLuint TextureCache::Make(int width, int height, const uint8_t* rgba, bool smooth, bool mipmaps) {
    GLuint id = 0;
    GenTextures(1, &id);
    BindTexture(GL_TEXTURE_2D, id);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Nearest filtering never takes mipmaps, whatever the caller asked for. The minifying filter
    // must match this choice: a mipmap filter on a texture with only level 0 leaves it incomplete.
    mipmaps = mipmaps && smooth;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (mipmaps) {
        GenerateMipmap(GL_TEXTURE_2D);
        // Anisotropic filtering (GL 4.6, or the common extension of the same number) sharpens
        // ground seen at a slant; a driver without it ignores the call with an error flag.
        constexpr GLenum kMaxAnisotropy = 0x84FE;
        TexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, 8.0f);
        while (GetError() != GL_NO_ERROR) {
        }
    }
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    _white = Make(1, 1, white, false);
}

TextureCache::~TextureCache() {
    DeleteTextures(1, &_white);
    // Deleting textures needs the context that made them, so the cache must be destroyed before
    // it.
    for (auto& [id, e] : _entries) DeleteTextures(1, &e.id);
}

GLuint TextureCache::Get(const Texture2D& t) {
    // The lookup comes before the pixel check because an uploaded texture may no longer hold its
    // pixels; an id with an unchanged size is answered without looking at them.
    auto it = _entries.find(t.GetInstanceID());
    if (it != _entries.end() && it->second.width == t.width && it->second.height == t.height)
        return it->second.id;
    if (t.width < 1 || t.height < 1 || t.pixels.size() < static_cast<size_t>(t.width) * t.height * 4)
        return _white;
    // A stale entry has to go first, since emplace does not replace an existing key.
    if (it != _entries.end()) {
        DeleteTextures(1, &it->second.id);
        _entries.erase(it);
    }
    const GLuint id = Make(t.width, t.height, t.pixels.data(), true);
    _entries.emplace(t.GetInstanceID(), Entry{id, t.width, t.height});
    // The world's textures are never const objects; the GPU's copy now stands for an unreadable
    // texture's pixels.
    const_cast<Texture2D&>(t).Uploaded();
    return id;
}

}  // namespace engine::gl
