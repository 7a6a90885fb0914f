/*
 * Keeps a layout group enrolled for layout while it is enabled; the destructor leaves too, so no
 * dangling pointer stays listed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Enrol(*this);
    CanvasUpdate::Ensure(World::Current());
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Leave(*this);
}

LayoutGroup::~LayoutGroup() {
    LayoutRebuilder::Leave(*this);
}

}  // namespace engine
