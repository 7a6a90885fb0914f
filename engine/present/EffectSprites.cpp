// The sprite renderers' quads among the see-through effects.

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/present/EffectList.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr float kPixelsPerUnit = 100.0f;
}  // namespace

// Unlike particles, the quads do not turn to the camera: each lies in its transform's local xy
// plane, centred on the origin. The materials are kept by sprite name between calls, and batches
// point into that store.
void EffectList::AddSprites(const Camera& camera, const Vector3& eye, const Vector3& forward) {
    for (const SpriteRenderer* s : SpriteRenderer::registered()) {
        if (!s || s->sprite.empty() || !s->isActiveAndEnabled()) continue;
        if (!(camera.cullingMask & (1 << s->gameObject().layer))) continue;
        auto it = _spriteMaterials.find(s->sprite);
        // A null entry counts as found, so a sprite that failed to load is neither tried nor
        // logged again. Only a material that has lost its texture is loaded anew.
        if (it == _spriteMaterials.end() || (it->second && !it->second->mainTexture)) {
            // First sight, or its texture went with an earlier world.
            std::unique_ptr<Material> m;
            Result<Texture2D*> t = Texture2D::Load(s->sprite);
            if (t) {
                m = std::make_unique<Material>("Sprite " + s->sprite);
                m->mainTexture = t.value();
                m->transparent = true;
            } else {
                Log::Error("The sprite '" + s->sprite + "' of '" + s->gameObject().name +
                           "' is not drawn: " + t.error().ToString());
            }
            // Overwrites a stale entry as well as adding a new one; after a failed load it stores
            // null.
            it = _spriteMaterials.insert_or_assign(s->sprite, std::move(m)).first;
        }
        const Material* m = it->second.get();
        if (!m) continue;
        const Texture2D& texture = *m->mainTexture.get();
        const Matrix4x4 toWorld = s->transform().localToWorldMatrix();
        const float hw = 0.5f * static_cast<float>(texture.width) / kPixelsPerUnit;
        const float hh = 0.5f * static_cast<float>(texture.height) / kPixelsPerUnit;
        const Vector3 p00(toWorld * Vector4(-hw, -hh, 0.0f, 1.0f)),
            p10(toWorld * Vector4(hw, -hh, 0.0f, 1.0f));
        const Vector3 p11(toWorld * Vector4(hw, hh, 0.0f, 1.0f)), p01(toWorld * Vector4(-hw, hh, 0.0f, 1.0f));
        Batch batch;
        batch.first = static_cast<uint32_t>(_vertices.size());
        batch.material = m;
        // Sorted by the sprite's origin, which is also the centre of its quad.
        batch.depth = glm::dot(Vector3(toWorld[3]) - eye, forward);
        const Color& c = s->color;
        Push(p00, 0.0f, 0.0f, c);
        Push(p10, 1.0f, 0.0f, c);
        Push(p11, 1.0f, 1.0f, c);
        Push(p00, 0.0f, 0.0f, c);
        Push(p11, 1.0f, 1.0f, c);
        Push(p01, 0.0f, 1.0f, c);
        batch.count = 6;
        _batches.push_back(batch);
    }
}

}  // namespace engine
