#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dischost {

/// One integer, float or text for each key, kept between launches: `Global<Preferences>()`, on the main thread.
/// Keys and texts may hold any bytes. The file lies in the application's private folder, readable by its owner only;
/// without such a folder nothing is stored.
class Preferences {
public:
    /// Reads the file. A damaged one is reported and set aside, and the store starts empty.
    Preferences();
    /// Saves.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// A value of another type reads as absent.
    int GetInt(std::string_view key, int absent = 0) const;
    float GetFloat(std::string_view key, float absent = 0) const;
    std::string GetString(std::string_view key, std::string_view absent = {}) const;
    bool Has(std::string_view key) const { return values_.contains(key); }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void Remove(std::string_view key);
    void Clear();

    /// Writes all changes in one step. If that fails it logs why and returns false; the next call tries again.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T absent) const;
    void Set(std::string_view key, Value value);

    void Load();
    bool Parse(std::string_view text);
    bool ParseLine(std::string_view line);
    std::string Format() const;

    std::string folder_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool changed_ = false;
    /// The path holds something that was not loaded and must not be overwritten.
    bool mustSetAside_ = false;
};

} // namespace dischost
