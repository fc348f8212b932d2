#pragma once
// The key-value settings store: int, float and string values by key.
//
// Values live in memory and are written back at the end of any frame that changed
// them (and on Save, pause and quit) by the background writer, as one file in the
// data folder, replaced atomically with the last good copy kept as a backup. A state
// counts as saved only once the writer has put it on disk: a failed write (a full
// disk) is tried again at the next save, or at the end of a later frame.
//
// Reading keeps what it can: a value of the wrong kind or out of range is dropped
// alone with a warning naming its key (its default applies). A file that does not
// parse, or is far larger than any settings file, is moved aside under a name of its
// own, the backup is used, and a warning is logged. Non-finite floats are refused
// when set.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Queues the write now (the disk work stays on the writer).
    static void Save();
    // Saves and waits until the file is on disk (quit, tests): false when the state
    // could not be written (it stays in memory and is tried again).
    static bool SaveAndWait();
    static std::vector<std::string> Keys();

    // The file in the data folder, and its backup.
    static std::string FilePath();
    static std::string BackupPath();
    // Drops the in-memory state; the next access reads the file again.
    static void Reload();
    static void EndOfFrame();
    // Serialised form of the current values (what the writer writes).
    static std::string Serialize();
    // Reads `text` as the start reads a settings file, changing nothing: the number of
    // values kept, or nullopt (with `error`) when it is no settings file at all.
    static std::optional<size_t> ParseText(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
