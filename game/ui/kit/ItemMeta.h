#pragma once

#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace game {

/// An event raised with an item's descriptor.
template <typename TMeta, typename TItem>
using OnItemClick = engine::Event<TMeta&>;

/// The base of every item descriptor: where the last refresh put it and what it made.
template <typename TItem>
struct ItemMetaBase {
    virtual ~ItemMetaBase() = default;
    int index = 0;
    engine::Ref<TItem> itemInstance;
};

/// A label item: its text and a free parameter for the list.
struct TextMeta : ItemMetaBase<engine::TextLabel> {
    std::string text;
    std::any parameter;
};

/// A toggle item: its label text, raised with the descriptor when its toggle turns on.
struct ToggleMeta : ItemMetaBase<engine::Toggle> {
    std::string text;
    OnItemClick<ToggleMeta, engine::Toggle> onItemClick;
    std::any parameter;
};

/// A button item: its label text, raised with the descriptor when clicked.
struct ButtonMeta : ItemMetaBase<engine::Button> {
    std::string text;
    OnItemClick<ButtonMeta, engine::Button> onItemClick;
};

/// The first label on the object or below it that is active in the hierarchy, or null.
engine::TextLabel* FirstActiveLabel(engine::GameObject& object);

}  // namespace game
