#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The player-preferences store: integer, float and string values by key, kept in one file
/// ("prefs.json") in the persistent data folder. The file is read on first use; changes stay
/// in memory until `Save` (or `Flush` at exit) writes them atomically.
///
/// Each key holds one type: `GetInt` of a key that holds a float or a string returns the
/// default, and a `Set` of another type replaces the value. A file that cannot be read is
/// kept aside under a new name, the error is logged and the store starts empty.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the store when it changed since it was read or last written. Returns false (and
    /// logs the error naming the file) when the file could not be written; the values stay in
    /// memory and the next `Save` tries again.
    static bool Save();
    /// Called by the application on exit: writes pending changes, like `Save`.
    static bool Flush();

    /// The file the store is read from and written to.
    static std::filesystem::path FilePath();

    /// Tests only: forgets the values in memory (unsaved changes are dropped) so the next use
    /// reads the file of the current data folder.
    static void ReloadForTests();
};

}  // namespace engine
