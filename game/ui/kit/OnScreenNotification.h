#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// A notification widget of rows of text cells. Only its row caches are built: `Notify`
/// prepares a row's labels, nothing is shown yet.
class OnScreenNotification : public engine::Behaviour {
public:
    static constexpr int MaxRowCount = 3;

    /// One cell: its possible texts and the label it is drawn with.
    class Cell {
    public:
        Cell(std::vector<std::string> possibleValues, engine::TextLabel* textTemplate)
            : PossibleValues(std::move(possibleValues)), _textTemplate(textTemplate) {}
        std::vector<std::string> PossibleValues;
        engine::TextLabel* TextTemplate() const { return _textTemplate.get(); }

    private:
        engine::Ref<engine::TextLabel> _textTemplate;
    };
    /// A row of cells under its parent rectangle.
    class Row {
    public:
        Row(engine::RectTransform* parent, std::vector<Cell> cells)
            : _parent(parent), _cells(std::move(cells)) {}
        engine::RectTransform* Parent() const { return _parent.get(); }
        const std::vector<Cell>& Cells() const { return _cells; }

    private:
        engine::Ref<engine::RectTransform> _parent;
        std::vector<Cell> _cells;
    };
    class CachedCell {
    public:
        CachedCell(const Cell& cell, engine::RectTransform* parent);
        int CurrentValueIndex = 0;
        engine::TextLabel* TextInstance() const { return _textInstance.get(); }
        engine::TextLabel* TextTemplate() const { return _cell->TextTemplate(); }

    private:
        const Cell* _cell;
        engine::Ref<engine::TextLabel> _textInstance;
    };
    class CachedRow {
    public:
        explicit CachedRow(const Row& row);
        std::vector<CachedCell> Cells;
        bool IsActive() const { return _isActive; }
        float YOffset = 0.0f;

    private:
        bool _isActive = false;
    };

    static void Describe(engine::Fields<OnScreenNotification>& f) { f.Base<engine::Behaviour>(); }

    /// Prepares the row's three cached rows on first use; the text is not used.
    void Notify(const Row& row, std::string_view text);
    /// The row's cache, or null before its first `Notify`.
    const std::array<std::unique_ptr<CachedRow>, MaxRowCount>* CachedRowsOf(const Row& row) const;

private:
    std::unordered_map<const Row*, std::array<std::unique_ptr<CachedRow>, MaxRowCount>> _cachedRows{4};
};

enum class GeneralProperty { CampaignScore = 0, Credits = 1 };

/// A plain label showing a general property as "caption: value"; the caption defaults to the
/// property's name with blanks between its words ("Campaign Score").
class GeneralPropertyUpdater : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GeneralPropertyUpdater>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_propertyValue", &GeneralPropertyUpdater::_propertyValue);
        f.Field("property", &GeneralPropertyUpdater::property);
        f.Field("caption", &GeneralPropertyUpdater::caption);
    }

    int _propertyValue = 0;  ///< shown and reset when not 0
    GeneralProperty property = GeneralProperty::CampaignScore;
    std::string caption;  ///< empty: from the property's name

    /// Words in title case (a word in capitals stays); empty stays empty.
    static std::string StringToInvarianTitleCase(std::string_view text);
    /// "CampaignScore" -> "Campaign Score": a blank before each capital that follows a small
    /// letter or that starts a capitalised word, except at the start.
    static std::string SplitWords(std::string_view name);
    static std::string_view PropertyName(GeneralProperty property);

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::TextLabel> _text;
    bool _reported = false;
};

inline void DescribeEnum(engine::EnumValues<GeneralProperty>& e) {
    e.Value("CampaignScore", GeneralProperty::CampaignScore).Value("Credits", GeneralProperty::Credits);
}

}  // namespace game
