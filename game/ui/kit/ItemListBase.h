#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/kit/ItemMeta.h"

namespace game {

/// Logs "Field '<name>' is NULL." (with `context` when given) and disables `owner`, for a
/// missing required field; true when the value exists.
bool CheckRequiredField(engine::Behaviour& owner, const char* name, bool exists, bool withContext = true);

/// A list that turns descriptors into one interface item each, made from templates.
///
/// Before its first frame, when both required templates are set and no descriptors were given
/// yet, it initialises (backdrop, scroll view and layout group made once, the layout group
/// inside the scroll view's viewport as its content when there is a scroll view) and shows
/// what `InstantiateItems` returns. `Refresh` destroys the previous items (at the end of the
/// frame) and makes one per descriptor under the layout group, giving each descriptor its
/// index and item. Refresh and clear before initialisation only warn.
template <typename TMeta, typename TItem>
class ItemListBase : public engine::Behaviour {
public:
    using MetaPtr = std::shared_ptr<TMeta>;

    static void Describe(engine::Fields<ItemListBase>& f) {
        f.template Base<engine::Behaviour>();
        f.Field("backgroundTemplate", &ItemListBase::backgroundTemplate);
        f.Field("scrollViewTemplate", &ItemListBase::scrollViewTemplate);
        f.Field("contentLayoutGroupTemplate", &ItemListBase::contentLayoutGroupTemplate);
        f.Field("itemTemplate", &ItemListBase::itemTemplate);
    }
    engine::Ref<engine::Image> backgroundTemplate;                ///< optional
    engine::Ref<engine::ScrollRect> scrollViewTemplate;           ///< optional
    engine::Ref<engine::LayoutGroup> contentLayoutGroupTemplate;  ///< required
    engine::Ref<TItem> itemTemplate;                              ///< required

    const std::vector<MetaPtr>* items() const { return _hasItems ? &_items : nullptr; }
    engine::LayoutGroup* contentLayoutGroupInstance() const { return _contentLayoutGroupInstance.get(); }
    engine::ScrollRect* scrollViewInstance() const { return _scrollViewInstance.get(); }
    engine::Image* backgroundInstance() const { return _backgroundInstance.get(); }
    bool isInitialized() const { return _isInitialized; }

    void OnStart() override { OnStarted(); }

    void SetItems() {
        TryInitialize();
        SetItems(InstantiateItems());
    }
    void SetItems(std::vector<MetaPtr> items) {
        _items = std::move(items);
        _hasItems = true;
        Refresh();
    }
    bool CheckFieldValue(const char* name, bool exists) { return CheckRequiredField(*this, name, exists); }
    void TryInitialize() {
        if (!_isInitialized) Initialize();
    }
    engine::Transform& GetContentParent() {
        if (_scrollViewInstance) {
            if (engine::RectTransform* viewport = _scrollViewInstance->viewport())
                return viewport->transform();
            return _scrollViewInstance->transform();
        }
        return transform();
    }

    void Refresh() {
        if (!_isInitialized) {
            engine::Log::Warning("Unable to refresh the ItemList. First it needs to be initialized.",
                                 &gameObject());
            return;
        }
        Clear();
        engine::Transform* parent = &_contentLayoutGroupInstance->transform();
        for (size_t i = 0; i < _items.size(); ++i) {
            TMeta& meta = *_items[i];
            TItem* item = engine::Instantiate(itemTemplate.get(), parent);
            meta.index = static_cast<int>(i);
            meta.itemInstance = item;
            if (item) OnItemInstantiated(_items[i], *item);
        }
        OnRefreshed();
    }

protected:
    virtual void OnStarted() {
        if (CheckFieldValues() && !_hasItems) SetItems();
    }
    virtual bool CheckFieldValues() {
        const bool layout =
            CheckFieldValue("contentLayoutGroupTemplate", contentLayoutGroupTemplate.get() != nullptr);
        const bool item = CheckFieldValue("itemTemplate", itemTemplate.get() != nullptr);
        return layout && item;
    }
    virtual std::vector<MetaPtr> InstantiateItems() = 0;
    virtual void Initialize() {
        if (backgroundTemplate)
            _backgroundInstance = engine::Instantiate(backgroundTemplate.get(), &transform());
        if (scrollViewTemplate)
            _scrollViewInstance = engine::Instantiate(scrollViewTemplate.get(), &transform());
        _contentLayoutGroupInstance =
            engine::Instantiate(contentLayoutGroupTemplate.get(), &GetContentParent());
        if (_scrollViewInstance && _contentLayoutGroupInstance) {
            _scrollViewInstance->content =
                _contentLayoutGroupInstance->gameObject().template GetComponent<engine::RectTransform>();
            _scrollViewInstance->SetViewport(_scrollViewInstance->viewport());  // takes the new content
        }
        OnInitialized();
    }
    virtual void OnInitialized() { _isInitialized = true; }
    virtual void Clear() {
        if (!_isInitialized) {
            engine::Log::Warning("Unable to clear the ItemList. First it needs to be initialized.",
                                 &gameObject());
            return;
        }
        engine::Transform& t = _contentLayoutGroupInstance->transform();
        for (int i = 0; i < t.childCount(); ++i) engine::Destroy(&t.GetChild(i)->gameObject());
    }
    virtual void OnItemInstantiated(const MetaPtr& meta, TItem& item) {}
    virtual void OnRefreshed() {}

    engine::Ref<engine::Image> _backgroundInstance;
    engine::Ref<engine::ScrollRect> _scrollViewInstance;
    engine::Ref<engine::LayoutGroup> _contentLayoutGroupInstance;
    bool _isInitialized = false;
    std::vector<MetaPtr> _items;
    bool _hasItems = false;
};

/// A list of labels.
class TextList : public ItemListBase<TextMeta, engine::TextLabel> {
public:
    static void Describe(engine::Fields<TextList>& f) { f.Base<ItemListBase<TextMeta, engine::TextLabel>>(); }

protected:
    void OnItemInstantiated(const MetaPtr& meta, engine::TextLabel& item) override {
        ItemListBase::OnItemInstantiated(meta, item);
        item.SetText(meta->text);
    }
};

/// A list of toggles: an item's descriptor is raised when its toggle turns on.
class ToggleList : public ItemListBase<ToggleMeta, engine::Toggle> {
public:
    static void Describe(engine::Fields<ToggleList>& f) {
        f.Base<ItemListBase<ToggleMeta, engine::Toggle>>();
    }

protected:
    void OnItemInstantiated(const MetaPtr& meta, engine::Toggle& item) override;
};

/// A list of buttons: an item's descriptor is raised when its button is clicked.
class ButtonList : public ItemListBase<ButtonMeta, engine::Button> {
public:
    static void Describe(engine::Fields<ButtonList>& f) {
        f.Base<ItemListBase<ButtonMeta, engine::Button>>();
    }

protected:
    void OnItemInstantiated(const MetaPtr& meta, engine::Button& item) override;
};

}  // namespace game
