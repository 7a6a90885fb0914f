#pragma once

#include "engine/serialize/Fields.h"

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// One text of a table.
struct LocalizationItem {
    std::string key;
    std::string value;
};

/// The root of a text file: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

/// Names a text: the table (file name) and the key in it.
struct ResourceKey {
    static void Describe(engine::Fields<ResourceKey>& f) {
        f.Field("fileName", &ResourceKey::fileName);
        f.Field("key", &ResourceKey::key);
    }
    std::string fileName;
    std::string key;
    /// "{fileName}.{key}".
    std::string ToString() const { return fileName + "." + key; }
};

/// Turns resource keys into display text. Tables are the resource folder's text assets
/// "Texts/{fileName}_{languageCode}", one table per file, loaded in advance; a lookup in a table
/// that is not loaded loads it on the spot and reports that as an error.
///
/// Each file is parsed on its own, so one file's items never show under another's name. A file
/// that is missing, unreadable or has no item list is remembered as tried: later lookups in it
/// give no text without trying again (a `Replace` load forgets them). File names and language
/// codes are plain names: one that could leave the Texts folder is refused with an error.
class LocalizationManager {
public:
    enum class LoadMode { Replace = 0, Additive = 1 };

    /// Set by the application controller; "en" unless set.
    static std::string currentLanguageCode;

    /// With `Replace`, drops every table first. Loads each file in order (a missing one is
    /// skipped without a message), then refreshes every localized component.
    static void LoadLocalizationData(const std::vector<std::string>& fileNames, LoadMode mode);
    /// Parses `text` and registers its table under `fileName` (replacing a table of that name).
    /// Returns false, with an error logged, when the text is not a table; a table without an
    /// item list adds nothing.
    static bool AppendLocalizationData(std::string_view text, const std::string& fileName);
    /// Drops every table and forgets the files tried.
    static void ClearLocalizationData();
    /// Refreshes every localized component of the loaded scenes (inactive ones too); those on
    /// objects kept across scene loads are left out.
    static void ForceRefreshAllLocalizedComponents();

    /// The text, or null when the table or the key is missing.
    static const std::string* GetValue(const ResourceKey& resourceKey) {
        return GetValue(resourceKey.fileName, resourceKey.key);
    }
    static const std::string* GetValue(const std::string& fileName, const std::string& key);

    static bool IsLoaded(const std::string& fileName) { return _locale.count(fileName) != 0; }

private:
    static bool IsPlainName(std::string_view name);
    static bool LoadFile(const std::string& fileName);

    static inline std::unordered_map<std::string, std::unordered_map<std::string, LocalizationItem>> _locale;
    static inline std::set<std::string> _tried;  // files looked for that gave no table
};

}  // namespace game
