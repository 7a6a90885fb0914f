/*
 * Keeps the loaded text tables in one static map, by file name and then by key, beside a set of
 * the names that failed to load. Loading reads and parses each file, records success or failure,
 * and then refreshes the components, which call back into GetValue. That loop ends because the
 * outcome is recorded before the refresh starts.
 */
#include "game/shell/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/shell/LocalizedComponent.h"
#include "game/shell/foundation/HierarchyHelper.h"

namespace game {

std::string LocalizationManager::currentLanguageCode = "en";

// Refuses an empty name, any separator, colon or null character, and two dots in a row anywhere:
// "menu.main" passes, "a..b" does not.
bool LocalizationManager::IsPlainName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

bool LocalizationManager::LoadFile(const std::string& fileName) {
    // Both names become part of the path, so both are checked.
    if (!IsPlainName(fileName) || !IsPlainName(currentLanguageCode)) {
        engine::Log::Error("[Localization] Refusing to load the table '" + fileName + "' in language '" +
                           currentLanguageCode + "': names must not contain path separators or '..'.");
        // A refused name is remembered too, so repeated lookups do not log the refusal again.
        _tried.insert(fileName);
        return false;
    }
    // The file "Menu" in language "en" gives "Texts/Menu_en".
    const std::string path = "Texts/" + fileName + "_" + currentLanguageCode;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text || !AppendLocalizationData(*text, fileName)) {
        _tried.insert(fileName);
        return false;
    }
    // The text is released here, right after parsing.
    return true;
}

void LocalizationManager::LoadLocalizationData(const std::vector<std::string>& fileNames, LoadMode mode) {
    // This also empties the set of failed names, so those files get another attempt.
    if (mode == LoadMode::Replace) ClearLocalizationData();
    for (const std::string& fileName : fileNames) LoadFile(fileName);
    // Refreshing once after the whole list matters: a refresh between files would make components
    // look up tables still waiting their turn, and each would be loaded on the spot with an error.
    ForceRefreshAllLocalizedComponents();
    // (A managed runtime would collect garbage here; we have none to collect.)
}

bool LocalizationManager::AppendLocalizationData(std::string_view text, const std::string& fileName) {
    std::string parseError;
    const std::optional<engine::JsonValue> root = engine::ParseJson(text, &parseError);
    if (!root || !root->isObject()) {
        engine::Log::Error("[Localization] The table '" + fileName + "' is not a JSON object with \"items\"" +
                           (parseError.empty() ? std::string() : ": " + parseError));
        return false;
    }
    // Parsed into a fresh object: a file without items must not pick up another file's.
    LocalizationData data;
    const engine::JsonValue* items = root->Find("items");
    if (!items || !items->isArray()) return false;
    data.items.reserve(items->size());
    for (size_t i = 0; i < items->size(); ++i) {
        const engine::JsonValue& item = (*items)[i];
        const engine::JsonValue* key = item.Find("key");
        const engine::JsonValue* value = item.Find("value");
        // A bad item costs only itself; the rest of the table still loads.
        if (!key || !key->isString() || !value || !value->isString()) {
            engine::Log::Error("[Localization] The table '" + fileName + "': item " + std::to_string(i) +
                               " needs a string \"key\" and a string \"value\"; skipped.");
            continue;
        }
        data.items.push_back({key->AsString(), value->AsString()});
    }

    std::unordered_map<std::string, LocalizationItem> table;
    table.reserve(data.items.size());
    for (LocalizationItem& item : data.items) {
        if (table.count(item.key)) {
            engine::Log::Warning("[Localization] The table '" + fileName + "' holds the key '" + item.key +
                                 "' twice; the first is kept.");
            continue;
        }
        // The key is copied first because the item, with its own key, is moved into the map as the
        // value.
        std::string key = item.key;
        table.emplace(std::move(key), std::move(item));
    }
    // The table is registered only when complete, so a failed parse leaves an earlier table of
    // this name in place. An empty item list still registers an empty table, which counts as
    // loaded.
    _locale[fileName] = std::move(table);
    _tried.erase(fileName);
    return true;
}

void LocalizationManager::ClearLocalizationData() {
    _locale.clear();
    _tried.clear();
}

void LocalizationManager::ForceRefreshAllLocalizedComponents() {
    // Tables can be loaded before a world exists; there is then nothing to refresh.
    if (!engine::World::HasCurrent()) return;
    for (LocalizedComponent* component : HierarchyHelper::FindObjectsOfTypeAll<LocalizedComponent>())
        component->Refresh();
}

// The returned pointer leads into the stored table, so it holds only until that table is replaced
// or cleared; copy the text to keep it.
const std::string* LocalizationManager::GetValue(const std::string& fileName, const std::string& key) {
    auto table = _locale.find(fileName);
    if (table == _locale.end()) {
        // Looked for before and not there: loading again would refresh every component, which
        // would look it up again, without end.
        if (_tried.count(fileName)) return nullptr;
        LoadLocalizationData({fileName}, LoadMode::Additive);
        engine::Log::Error("Unoptimized localization file '" + fileName + "' load detected.");
        // Searched anew, since the load may have added the table and the old iterator is still the
        // end.
        table = _locale.find(fileName);
        if (table == _locale.end()) return nullptr;
    }
    auto item = table->second.find(key);
    return item == table->second.end() ? nullptr : &item->second.value;
}

}  // namespace game
