/*
 * Keeps a world's renderers, cameras, lights and canvases together with its screen, quality and
 * fog state. Once per render pass it tests the renderers against the cameras' views and, when a
 * renderer's visibility flips, calls the visibility hooks on its object's components. Each
 * renderer stores its own slot in the list, so removal needs no search; during a pass a removal
 * only blanks the slot, and the list is compacted afterwards. The static screen, display, quality
 * and render settings functions read and write the current world's instance.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The last world asked for and its render system: the screen size is read many times a frame
// (every root rectangle, every camera's pixel rectangle), each a search of the world's
// services otherwise. Services are only ever added, so the first render system found stays
// the world's until it is destroyed, which clears this.
struct LastLookup {
    const World* world = nullptr;
    RenderSystem* system = nullptr;
};
thread_local LastLookup t_last;
}  // namespace

RenderSystem& RenderSystem::Of(World& world) {
    // A null `world` never equals a real address, so an empty entry always falls through to the
    // search.
    if (t_last.world == &world) return *t_last.system;
    RenderSystem* s = world.GetService<RenderSystem>();
    if (!s) {
        auto owned = std::make_unique<RenderSystem>();
        s = owned.get();
        world.AddService(std::move(owned));
    }
    t_last = {&world, s};
    return *s;
}

RenderSystem::~RenderSystem() {
    // A later world could be allocated at the same address and would otherwise match the stale
    // entry.
    if (t_last.system == this) t_last = {};
    for (Renderer* r : _renderers)
        if (r) {
            // Renderers may outlive the system. Cleared of their link, they do not point at a
            // destroyed list, and a later RemoveRenderer on another system returns at once.
            r->_system = nullptr;
            r->_systemSlot = -1;
        }
}

// Adding twice is harmless. The slot must be taken before the push, when the size is still the new
// entry's index.
void RenderSystem::AddRenderer(Renderer& renderer) {
    if (renderer._system == this) return;
    renderer._system = this;
    renderer._systemSlot = static_cast<int>(_renderers.size());
    _renderers.push_back(&renderer);
}

// While a pass runs the slot is only set to null, because shifting entries would make OnRender
// skip or repeat renderers.
void RenderSystem::RemoveRenderer(Renderer& renderer) {
    if (renderer._system != this) return;
    _renderers[static_cast<size_t>(renderer._systemSlot)] = nullptr;
    renderer._system = nullptr;
    renderer._systemSlot = -1;
    if (!_rendering) CompactRenderers();
}

// Closes the gaps in place and keeps the order: A, null, C becomes A, C, and C's slot goes from 2
// to 1. `out` never passes the entry being read, so nothing unread is overwritten.
void RenderSystem::CompactRenderers() {
    size_t out = 0;
    for (Renderer* r : _renderers)
        if (r) {
            r->_systemSlot = static_cast<int>(out);
            _renderers[out++] = r;
        }
    _renderers.resize(out);
}

namespace {
// The render pass's cameras, kept between passes so that a warm pass allocates nothing (one
// pass runs at a time), with the views of the pass before and a count of the changes between
// them: a renderer settled under views of the current count is settled under these.
struct PassViews {
    std::vector<Camera::CullView> views, last;
    uint64_t generation = 1;
};
PassViews& Views() {
    static PassViews v;
    return v;
}

// Exact comparison, so the smallest camera move counts as a change. A field that culling reads
// must be compared here too, or cached answers would outlive a change to it.
bool SameView(const Camera::CullView& a, const Camera::CullView& b) {
    return a.toCamera == b.toCamera && a.eye == b.eye && a.tanX == b.tanX && a.tanY == b.tanY &&
           a.halfX == b.halfX && a.halfY == b.halfY && a.nearClip == b.nearClip && a.farClip == b.farClip &&
           a.orthographic == b.orthographic && a.cullingMask == b.cullingMask;
}

// Order counts as well: the same views in another order are treated as changed, which costs only a
// new measurement.
bool SameViews(const std::vector<Camera::CullView>& a, const std::vector<Camera::CullView>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameView(a[i], b[i])) return false;
    return true;
}

}  // namespace

// Tells whether any view sees the renderer, and keeps the answer on the renderer. It is reused
// while the view generation, the bounds version and the layer are all unchanged; a change in any
// one of them forces a new test.
bool RenderSystem::Seen(Renderer& r, const std::vector<Camera::CullView>& views, uint64_t generation) {
    const int layer = r.gameObject().layer;
    // Layer 3 gives the bit value 8, which is tested against each camera's mask.
    const int layerBit = 1 << layer;
    bool any = false;
    for (const Camera::CullView& view : views) any = any || (view.cullingMask & layerBit);
    if (!any) return false;  // no camera draws the layer: nothing to measure
    const Bounds& bounds = r.KeptBounds();
    // Compared after KeptBounds has been called, so the version read here goes with the bounds
    // just returned.
    if (r._cullViews == generation && r._cullBounds == r._boundsVersion && r._cullLayer == layer)
        return r._cullSeen;
    bool seen = false;
    for (const Camera::CullView& view : views)
        if ((view.cullingMask & layerBit) && Camera::Sees(view, bounds)) {
            seen = true;
            // One camera is enough; the others need no test.
            break;
        }
    r._cullViews = generation;
    r._cullBounds = r._boundsVersion;
    r._cullLayer = layer;
    r._cullSeen = seen;
    return seen;
}

// Updates visibility for the pass. With still cameras and still renderers the generation stays the
// same, and Seen answers from its cache.
void RenderSystem::OnRender() {
    // From here until the flag is cleared, RemoveRenderer leaves holes instead of moving entries,
    // which keeps index `i` valid while hooks run.
    _rendering = true;
    const float step = Time::deltaTime();
    for (Camera* cam : _cameras) cam->SampleVelocity(step);
    // The cameras are read once for the pass, and again after any visibility hook (which may
    // move, change or switch a camera).
    PassViews& pass = Views();
    auto takeViews = [&] {
        pass.views.clear();
        for (const Camera* cam : _cameras) pass.views.push_back(cam->cullView());
        // Equal views keep the generation, and with it the cached answers.
        if (SameViews(pass.views, pass.last)) return;
        pass.last = pass.views;
        ++pass.generation;
    };
    takeViews();
    // Fixed before the loop: a renderer added by a hook waits for the next pass. Access is by
    // index because such an addition may reallocate the list.
    const size_t n = _renderers.size();
    for (size_t i = 0; i < n; ++i) {
        Renderer* r = _renderers[i];
        if (!r) continue;
        // A disabled renderer still in the list counts as unseen without being measured, so it can
        // still get its OnBecameInvisible.
        const bool visible = r->isActiveAndEnabled() && Seen(*r, pass.views, pass.generation);
        if (visible == r->_isVisible) continue;
        // Set before the hooks, so they already find the new state.
        r->_isVisible = visible;
        GameObject& go = r->gameObject();
        // The component count is read anew each round, as a hook may add or remove components. The
        // loop stops once a hook has taken the renderer out, which blanks its slot.
        for (size_t k = 0; k < go.components().size() && _renderers[i] == r; ++k) {
            Component& c = *go.components()[k];
            if (!c.isActiveAndEnabled()) continue;
            World::Guard(c, [&] { visible ? c.OnBecameVisible() : c.OnBecameInvisible(); });
        }
        // If a hook changed a camera, the remaining renderers are tested against the new views;
        // those already handled catch up in the next pass.
        takeViews();
    }
    // Removals from here on compact at once; the call below closes the holes left during the pass.
    _rendering = false;
    CompactRenderers();
}

void RenderSystem::AddCamera(Camera& camera) {
    AddEnabled(_cameras, camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    RemoveEnabled(_cameras, camera);
}

int Screen::width() {
    return RenderSystem::Current().screenWidth;
}
int Screen::height() {
    return RenderSystem::Current().screenHeight;
}
// Zero or negative sizes become 1, so code dividing by the width or height never meets a 0.
void Screen::SetResolution(int w, int h) {
    RenderSystem& r = RenderSystem::Current();
    r.screenWidth = std::max(1, w);
    r.screenHeight = std::max(1, h);
}
// A negative refresh rate is stored as 0.
void Screen::SetResolution(int w, int h, bool fullScreen, int preferredRefreshRate) {
    SetResolution(w, h);
    RenderSystem& r = RenderSystem::Current();
    r.fullScreen = fullScreen;
    r.refreshRate = std::max(0, preferredRefreshRate);
}
ScreenOrientation Screen::orientation() {
    return static_cast<ScreenOrientation>(RenderSystem::Current().orientation);
}
void Screen::SetOrientation(ScreenOrientation o) {
    RenderSystem::Current().orientation = static_cast<int>(o);
}
// Until a safe area is set, the whole screen is returned and follows every resolution change. Once
// set, the stored rectangle stays as given, even if the resolution changes.
Rect Screen::safeArea() {
    const RenderSystem& r = RenderSystem::Current();
    if (!r.safeAreaSet)
        return Rect{0.0f, 0.0f, static_cast<float>(r.screenWidth), static_cast<float>(r.screenHeight)};
    return Rect{r.safeArea[0], r.safeArea[1], r.safeArea[2], r.safeArea[3]};
}
void Screen::SetSafeArea(const Rect& a) {
    RenderSystem& r = RenderSystem::Current();
    r.safeAreaSet = true;
    r.safeArea[0] = a.x, r.safeArea[1] = a.y, r.safeArea[2] = a.width, r.safeArea[3] = a.height;
}
bool Screen::fullScreen() {
    return RenderSystem::Current().fullScreen;
}
int Screen::refreshRate() {
    return RenderSystem::Current().refreshRate;
}

int Display::systemWidth() {
    return RenderSystem::Current().displayWidth;
}
int Display::systemHeight() {
    return RenderSystem::Current().displayHeight;
}
// Kept apart from the screen's resolution: changing one leaves the other as it was.
void Display::SetSystemSize(int w, int h) {
    RenderSystem& r = RenderSystem::Current();
    r.displayWidth = std::max(1, w);
    r.displayHeight = std::max(1, h);
}

int QualitySettings::masterTextureLimit() {
    return RenderSystem::Current().masterTextureLimit;
}
void QualitySettings::SetMasterTextureLimit(int limit) {
    RenderSystem::Current().masterTextureLimit = std::max(0, limit);
}

}  // namespace engine

namespace engine {

void RenderSystem::AddLight(Light& light) {
    AddEnabled(_lights, light);
}

void RenderSystem::RemoveLight(Light& light) {
    RemoveEnabled(_lights, light);
}

// Canvases carry no slot, so a search guards against adding one twice. Removal keeps the order of
// the rest and does nothing for a canvas that is not listed.
void RenderSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void RenderSystem::RemoveCanvas(Canvas& canvas) {
    _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
}

// A light is listed only between its enable and disable hooks, in the world current at that
// moment.
void Light::OnEnable() {
    RenderSystem::Current().AddLight(*this);
}
void Light::OnDisable() {
    RenderSystem::Current().RemoveLight(*this);
}

bool RenderSettings::fog() {
    return RenderSystem::Current().fog;
}
void RenderSettings::SetFog(bool on) {
    RenderSystem::Current().fog = on;
}
Color RenderSettings::fogColor() {
    return RenderSystem::Current().fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    RenderSystem::Current().fogColor = c;
}
float RenderSettings::fogDensity() {
    return RenderSystem::Current().fogDensity;
}
// A density of -1 is stored as 0, which leaves surfaces unfogged at any distance.
void RenderSettings::SetFogDensity(float density) {
    RenderSystem::Current().fogDensity = std::max(0.0f, density);
}
Color RenderSettings::ambientLight() {
    return RenderSystem::Current().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    RenderSystem::Current().ambientLight = c;
}

// Resets the kind of sky but not the skybox material, whose properties keep their values.
void RenderSettings::ResetToDefaults() {
    RenderSystem& rs = RenderSystem::Current();
    rs.fog = kDefaultFog;
    rs.fogColor = kDefaultFogColor;
    rs.fogDensity = kDefaultFogDensity;
    rs.ambientLight = kDefaultAmbientLight;
    rs.sky = static_cast<int>(SkyType::None);
}

// Goes through the setters, so a negative density in the scene's content is clamped as well.
void RenderSettings::Apply(const SceneRenderSettings& settings) {
    SetFog(settings.fog);
    SetFogColor(settings.fogColor);
    SetFogDensity(settings.fogDensity);
    SetAmbientLight(settings.ambientLight);
    SetSky(settings.sky);
}

// The render system stores the sky as a plain int, so both accessors cast.
SkyType RenderSettings::sky() {
    return static_cast<SkyType>(RenderSystem::Current().sky);
}
void RenderSettings::SetSky(SkyType sky) {
    RenderSystem::Current().sky = static_cast<int>(sky);
}
// The material is a member of the current world's render system, so the pointer is never null but
// must not be kept beyond that world.
Material* RenderSettings::skybox() {
    return &RenderSystem::Current().skyboxMaterial;
}

}  // namespace engine
