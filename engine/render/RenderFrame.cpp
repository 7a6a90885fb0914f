/*
 * Turns a frame's drawing into a list of commands for later playback instead of drawing at once.
 * OnFrameBegin empties the list; OnRender then takes the cameras in depth order and, for each,
 * runs its callbacks around one DrawCamera command and chains its image filters. The Graphics and
 * GL functions append to the same list through the current world's RenderFrame, so the recorded
 * order is the call order. Material values are copied into snapshots as commands are recorded, and
 * intermediate images come from a pool that must be whole again when OnRender ends.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The sRGB decoding curve: 0.5 gives about 0.214. The straight segment also takes zero and
// negative input, so pow never gets a negative base.
float GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

// Sizes below 1 become 1 and a positive depth request becomes 24, so 16 and 24 bits make the same
// texture. Ids start at 1 and are shared by all worlds.
RenderTexture::RenderTexture(int w, int h, int depthBits, RenderTextureFormat f)
    : _width(std::max(1, w)), _height(std::max(1, h)), _depth(depthBits > 0 ? 24 : 0), _format(f) {
    static int nextId = 1;
    _id = nextId++;
    name = "RenderTexture";
}

// Without a current world there is no command list to record into, and the call does nothing.
void RenderTexture::DiscardContents() {
    if (World::HasCurrent()) RenderFrame::Current().Discard(this);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    return RenderFrame::Current().GetTemporary(width, height, depthBits, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (texture) RenderFrame::Current().ReleaseTemporary(texture);
}

RenderFrame& RenderFrame::Of(World& world) {
    if (auto* s = world.GetService<RenderFrame>()) return *s;
    auto owned = std::make_unique<RenderFrame>();
    // Taken before the move below, which leaves `owned` empty.
    RenderFrame* s = owned.get();
    // Room for a frame of the post effects (two bloom pyramids of 16 levels and their
    // neighbours) and its draws, so a warm frame never grows a list.
    s->_pool.reserve(64);
    s->_commands.reserve(256);
    s->_states.reserve(256);
    s->_vertices.reserve(256);
    s->_cameras.reserve(16);
    s->_callbacks.reserve(16);
    s->_filters.reserve(16);
    world.AddService(std::move(owned));
    return *s;
}

RenderTexture* RenderFrame::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    // Normalised as the constructor does it, since the search compares with stored values. A raw
    // request for 16 depth bits would never match a stored 24, and the pool would grow at each
    // call.
    width = std::max(1, width);
    height = std::max(1, height);
    depthBits = depthBits > 0 ? 24 : 0;
    RenderTexture* found = nullptr;
    for (const auto& t : _pool)
        if (!t->_inUse && t->_width == width && t->_height == height && t->_depth == depthBits &&
            t->_format == format) {
            found = t.get();
            break;
        }
    if (!found) {
        _pool.push_back(std::make_unique<RenderTexture>(width, height, depthBits, format));
        found = _pool.back().get();
        found->_temporary = true;
        found->name = "Temporary " + std::to_string(found->_id);
    }
    // The texture is handed out as it is: a reused one may still hold an earlier user's image.
    found->_inUse = true;
    _peak = std::max(_peak, ++_live);
    return found;
}

// A released texture can be handed out again in the same frame while earlier commands still name
// it. That works because commands are played in recorded order, so the earlier use is over by
// then.
void RenderFrame::ReleaseTemporary(RenderTexture* texture) {
    // Rejecting foreign textures and second releases keeps `_live` equal to the number of pool
    // entries in use.
    if (!texture->_temporary || !texture->_inUse) {
        Log::Error("A render texture that is not a temporary in use was released: " + texture->name);
        return;
    }
    texture->_inUse = false;
    --_live;
}

void RenderFrame::Discard(RenderTexture* texture) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::Discard;
    c.target = texture;
    _commands.push_back(c);
}

// Copies the material's present values into the next state slot and returns its index, so later
// changes to the material leave the recorded command alone.
int RenderFrame::Snapshot(const Material& material) {
    // Slots outlive the frame and only `_stateCount` goes back to 0, so assigning into an old slot
    // can reuse the memory of its lists.
    if (_stateCount == _states.size()) _states.emplace_back();
    MaterialState& st = _states[_stateCount];
    st.properties = material.properties();
    st.textures = material.textures();
    st.keywords = material.keywordIds();
    for (size_t i = 0; i < _globalKeywords.size(); ++i) {
        const std::string& k = _globalKeywords[i];
        const auto& off = material.disabledKeywords();
        // A keyword the material has disabled itself wins over the global one.
        if (std::find(off.begin(), off.end(), k) != off.end()) continue;
        // A keyword on both globally and in the material is listed once.
        if (std::find(st.keywords.begin(), st.keywords.end(), _globalKeywordIds[i]) == st.keywords.end())
            st.keywords.push_back(_globalKeywordIds[i]);
    }
    return static_cast<int>(_stateCount++);
}

void RenderFrame::RecordBlit(RenderTexture* source, RenderTexture* target, Material* material, int pass) {
    RenderCommand c;
    c.kind = RenderCommand::Kind::Blit;
    c.source = source;
    c.target = target;
    // Kept as a flag because the target is a weak reference: once a texture is destroyed, its
    // empty reference would otherwise look like the screen.
    c.toScreen = !target;
    c.material = material;
    c.camera = _camera;
    // A plain copy needs no material values, so `state` stays -1.
    if (!material) {
        c.pass = 0;
        _commands.push_back(c);
        return;
    }
    // A negative pass means all of them: a shader with 3 passes records passes 0, 1 and 2 as three
    // commands, and a material without a shader records pass 0 alone.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? (material->shaderAsset ? material->shaderAsset->passCount() : 1) - 1 : pass;
    for (int p = first; p <= last; ++p) {
        c.pass = p;
        c.state = Snapshot(*material);
        _commands.push_back(c);
    }
}

// The names and ids are parallel lists, so an entry must be added to or removed from both at the
// same index.
void RenderFrame::SetGlobalKeyword(std::string_view keyword, bool enabled) {
    const auto it = std::find(_globalKeywords.begin(), _globalKeywords.end(), keyword);
    if (enabled && it == _globalKeywords.end()) {
        _globalKeywords.emplace_back(keyword);
        _globalKeywordIds.push_back(Shader::PropertyToID(keyword));
    } else if (!enabled && it != _globalKeywords.end()) {
        // The id goes first, as its index is worked out from `it`, which erasing the name
        // invalidates.
        _globalKeywordIds.erase(_globalKeywordIds.begin() + (it - _globalKeywords.begin()));
        _globalKeywords.erase(it);
    }
}

bool RenderFrame::IsGlobalKeywordEnabled(std::string_view keyword) const {
    return std::find(_globalKeywords.begin(), _globalKeywords.end(), keyword) != _globalKeywords.end();
}

// Only the address is kept, so the material must live until End, which takes the snapshot. Changes
// made between this call and End therefore count.
void RenderFrame::SetImmediateMaterial(const Material& material, int pass) {
    _immediateMaterial = &material;
    _immediatePass = pass;
}

void RenderFrame::PushMatrix() {
    ++_matrixDepth;
}

// No matrix is stored, only the nesting depth. The 0..1 projection lasts until the outermost pop:
// at depth 2 the first pop leaves it on and the second ends it. A pop without a push is ignored.
void RenderFrame::PopMatrix() {
    if (_matrixDepth > 0 && --_matrixDepth == 0) _ortho = false;
}

void RenderFrame::Begin() {
    _begin = static_cast<int>(_vertices.size());
}

// The colour is the one set at this moment, so a colour change affects only the vertices after it.
void RenderFrame::AddVertex(const Vector3& p) {
    _vertices.push_back(ImmediateVertex{p, _vertexColor});
}

// Closes the block opened by Begin. With 8 vertices stored before Begin and 4 added since, the
// command gets `firstVertex` 8 and `vertexCount` 4. A `_begin` of -1 means no block is open.
void RenderFrame::End() {
    if (_begin < 0) return;
    RenderCommand c;
    c.kind = RenderCommand::Kind::Quads;
    c.camera = _camera;
    c.target = currentTarget();
    c.toScreen = !c.target;
    c.material = const_cast<Material*>(_immediateMaterial);
    c.pass = _immediatePass;
    c.ortho = _ortho;
    c.firstVertex = _begin;
    c.vertexCount = static_cast<int>(_vertices.size()) - _begin;
    if (_immediateMaterial) c.state = Snapshot(*_immediateMaterial);
    _commands.push_back(c);
    _begin = -1;
}

// Null, meaning the screen, both for a camera without a target texture and outside any camera's
// callbacks.
RenderTexture* RenderFrame::currentTarget() const {
    return _camera ? _camera->targetTexture.get() : nullptr;
}

void RenderFrame::OnFrameBegin() {
    _commands.clear();
    _vertices.clear();
    _stateCount = 0;
}

// Records one camera. `_camera` is set for the whole call, so blits and immediate quads made in
// its callbacks carry this camera.
void RenderFrame::RenderCamera(Camera& camera) {
    _camera = &camera;
    _callbacks.clear();
    for (const auto& owned : camera.gameObject().components()) {
        auto* cb = dynamic_cast<CameraCallbacks*>(owned.get());
        if (cb && owned->isActiveAndEnabled()) _callbacks.push_back(cb);
    }
    auto each = [&](auto&& fn) {
        for (CameraCallbacks* cb : _callbacks) {
            // Checked again before each hook, as an earlier callback may have switched this
            // component off. The cast goes across to the component side, which Guard needs.
            auto* c = dynamic_cast<Component*>(cb);
            if (c && c->isActiveAndEnabled()) World::Guard(*c, [&] { fn(*cb); });
        }
    };
    each([&](CameraCallbacks& cb) { cb.OnPreCull(camera); });
    each([&](CameraCallbacks& cb) { cb.OnPreRender(camera); });

    // Collected after OnPreRender, so a callback can still decide there whether it filters this
    // frame.
    _filters.clear();
    for (CameraCallbacks* cb : _callbacks)
        if (cb->hasImageFilter()) _filters.push_back(cb);
    // With filters the scene goes to a temporary they read; the last one writes the target.
    RenderTexture* scene = camera.targetTexture.get();
    RenderTexture* ownScene = nullptr;
    if (!_filters.empty()) {
        ownScene = GetTemporary(camera.pixelWidth(), camera.pixelHeight(), 24, RenderTextureFormat::Default);
        scene = ownScene;
    }
    RenderCommand draw;
    draw.kind = RenderCommand::Kind::DrawCamera;
    draw.camera = &camera;
    draw.target = scene;
    draw.toScreen = !scene;
    _commands.push_back(draw);

    // The draw command is already recorded, so what these hooks draw lands after the scene and
    // before the filters.
    each([&](CameraCallbacks& cb) { cb.OnPostRender(camera); });

    // Each filter reads the previous one's output. Two filters give scene to temporary, then
    // temporary to target. A source is released right after its filter, so the chain itself holds
    // at most two temporaries at once.
    RenderTexture* source = ownScene;
    for (size_t i = 0; i < _filters.size(); ++i) {
        auto* c = dynamic_cast<Component*>(_filters[i]);
        const bool last = i + 1 == _filters.size();
        RenderTexture* destination =
            last ? camera.targetTexture.get()
                 : GetTemporary(source->width(), source->height(), 0, source->format());
        if (c && c->isActiveAndEnabled()) {
            World::Guard(*c, [&] { _filters[i]->OnRenderImage(source, destination); });
        } else {
            // A filter switched off since the list was made still has to pass the image on, so it
            // becomes a copy.
            RecordBlit(source, destination, nullptr, 0);
        }
        ReleaseTemporary(source);
        source = destination;
    }
    _camera = nullptr;
}

// Works on a copy of the camera list, since callbacks may enable or disable cameras during the
// loop.
void RenderFrame::OnRender() {
    _cameras.clear();
    for (Camera* c : RenderSystem::Of(World::Current()).cameras()) _cameras.push_back(c);
    // By depth, keeping the enabling order among equals: an insertion sort, as a stable sort
    // would take a buffer from the heap every frame.
    for (size_t i = 1; i < _cameras.size(); ++i)
        for (size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j)
            std::swap(_cameras[j], _cameras[j - 1]);
    for (Camera* c : _cameras)
        if (c->isActiveAndEnabled()) RenderCamera(*c);
    // Immediate state left open by a callback must not reach the next frame, nor may the raw
    // material pointer.
    _matrixDepth = 0;
    _ortho = false;
    _immediateMaterial = nullptr;
    if (_live == 0) return;
    for (const auto& t : _pool)
        if (t->_inUse) {
            Log::Error("The temporary render texture " + std::to_string(t->_width) + "x" +
                       std::to_string(t->_height) + " was not released by the end of the frame");
            t->_inUse = false;
        }
    _live = 0;
}

void Graphics::Blit(RenderTexture* source, RenderTexture* destination) {
    RenderFrame::Current().RecordBlit(source, destination, nullptr, 0);
}

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass) {
    RenderFrame::Current().RecordBlit(source, destination, material, pass);
}

void GL::PushMatrix() {
    RenderFrame::Current().PushMatrix();
}
void GL::PopMatrix() {
    RenderFrame::Current().PopMatrix();
}
void GL::LoadOrtho() {
    RenderFrame::Current().LoadOrtho();
}
// The mode is ignored: End records quads whatever is passed.
void GL::Begin(int) {
    RenderFrame::Current().Begin();
}
void GL::Color(const engine::Color& c) {
    RenderFrame::Current().SetVertexColor(c);
}
void GL::Vertex3(float x, float y, float z) {
    RenderFrame::Current().AddVertex({x, y, z});
}
void GL::End() {
    RenderFrame::Current().End();
}

}  // namespace engine
