/*
 * Copies a configuration asset by creating a new object from its registered type record and
 * copying the described fields across. The caller owns the copy, and gets null when the type is
 * not registered as an asset.
 */
#include "engine/serialize/CloneAsset.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/FieldIO.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

std::unique_ptr<Asset> CloneAsset(const Asset& original) {
    const TypeRecord* rec = Content::Of(World::Current()).types().Of(original);
    if (!rec || !rec->isAsset) {
        Log::Error(std::string("CloneAsset: the asset type ") + typeid(original).name() + " of '" +
                   original.name + "' is not registered");
        return nullptr;
    }
    std::unique_ptr<Asset> copy = rec->createAsset();
    detail::CopyFields(*rec->fields, rec->self(copy.get()), rec->self(const_cast<Asset*>(&original)), nullptr);
    // The name is set apart from the described fields.
    copy->name = original.name;
    return copy;
}

}  // namespace engine
