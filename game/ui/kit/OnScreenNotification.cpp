/*
 * Holds two independent parts. The notification part turns a row description into cached rows of
 * label copies, built once per row and found again by the row's address. The property part settles
 * its caption on creation, then writes a value to its label in the frame where it finds one
 * waiting.
 */
#include "game/ui/kit/OnScreenNotification.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"

namespace game {

namespace {
// The cast matters because the character functions are undefined for negative values, which a
// plain char can hold.
bool Upper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool Lower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

// Keeps the cell's address, not a copy, so the row and its cell list must outlive the cache.
// Without a template or parent the text instance stays null.
OnScreenNotification::CachedCell::CachedCell(const Cell& cell, engine::RectTransform* parent) : _cell(&cell) {
    engine::TextLabel* original = cell.TextTemplate();
    if (!original || !parent) return;
    engine::GameObject* copy = engine::Instantiate(&original->gameObject(), &parent->transform());
    if (!copy) return;
    _textInstance = copy->GetComponent<engine::TextLabel>();
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->pivot = {0.5f, 0.0f};
}

OnScreenNotification::CachedRow::CachedRow(const Row& row) {
    Cells.reserve(row.Cells().size());
    for (const Cell& cell : row.Cells()) Cells.emplace_back(cell, row.Parent());
}

void OnScreenNotification::Notify(const Row& row, std::string_view) {
    // The first lookup inserts an array of null pointers, so an empty first slot means the row is
    // new. A row of two cells with templates gets 3 x 2 = 6 label copies; later calls with the
    // same row add none.
    auto& cached = _cachedRows[&row];
    if (cached[0]) return;
    for (auto& entry : cached) entry = std::make_unique<CachedRow>(row);
}

const std::array<std::unique_ptr<OnScreenNotification::CachedRow>, OnScreenNotification::MaxRowCount>*
OnScreenNotification::CachedRowsOf(const Row& row) const {
    auto found = _cachedRows.find(&row);
    return found == _cachedRows.end() ? nullptr : &found->second;
}

// Works word by word and leaves the blanks as they are: "hello WORLD fOO" becomes "Hello WORLD
// Foo".
std::string GeneralPropertyUpdater::StringToInvarianTitleCase(std::string_view text) {
    std::string out(text);
    size_t i = 0;
    while (i < out.size()) {
        while (i < out.size() && std::isspace(static_cast<unsigned char>(out[i]))) ++i;
        size_t end = i;
        // Stays true for a word without small letters, including the empty word after trailing
        // blanks, so `out[i]` is not touched past the end.
        bool allUpper = true;
        while (end < out.size() && !std::isspace(static_cast<unsigned char>(out[end]))) {
            if (Lower(out[end])) allUpper = false;
            ++end;
        }
        if (!allUpper) {
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
            for (size_t k = i + 1; k < end; ++k)
                out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
        }
        i = end;
    }
    return out;
}

std::string GeneralPropertyUpdater::SplitWords(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool afterSmall = i > 0 && Lower(name[i - 1]) && Upper(c);
        // Splits a run of capitals before its last one: "HTTPServer" becomes "HTTP Server". Where
        // both tests hold, as at the S of "CampaignScore", still only one blank is added.
        const bool startsWord = i > 0 && Upper(c) && i + 1 < name.size() && Lower(name[i + 1]);
        if (afterSmall || startsWord) out += ' ';
        out += c;
    }
    return out;
}

// An empty result marks a value outside the enum, which `OnFrame` relies on to detect it.
std::string_view GeneralPropertyUpdater::PropertyName(GeneralProperty value) {
    switch (value) {
        case GeneralProperty::CampaignScore:
            return "CampaignScore";
        case GeneralProperty::Credits:
            return "Credits";
    }
    return {};
}

void GeneralPropertyUpdater::OnCreate() {
    _text = gameObject().GetComponent<engine::TextLabel>();
    if (caption.empty()) caption = SplitWords(PropertyName(property));
}

void GeneralPropertyUpdater::OnFrame() {
    if (PropertyName(property).empty()) {
        if (!_reported)  // once: a frame-by-frame repeat would bury the log
            engine::Log::Error("General property '" + std::to_string(static_cast<int>(property)) +
                               "' not handled.");
        _reported = true;
        return;
    }
    // Zero means nothing is waiting, so the label keeps its last text. A value of 250 shows once
    // as "Credits: 250" and is then cleared.
    if (_propertyValue == 0) return;
    if (engine::TextLabel* text = _text.get()) text->SetText(caption + ": " + std::to_string(_propertyValue));
    _propertyValue = 0;
}

}  // namespace game
