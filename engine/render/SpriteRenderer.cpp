/*
 * Keeps one process-wide list of sprite renderers, joined on enabling and left on disabling or, so
 * that no dangling pointer stays behind, on destruction.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/EnabledList.h"

namespace engine {

namespace {
std::vector<SpriteRenderer*>& List() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::registered() {
    return List();
}

void SpriteRenderer::OnEnable() {
    AddEnabled(List(), *this);
}

void SpriteRenderer::OnDisable() {
    RemoveEnabled(List(), *this);
}

SpriteRenderer::~SpriteRenderer() {
    RemoveEnabled(List(), *this);
}

}  // namespace engine
