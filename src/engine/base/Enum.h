/*
 * Pairs the names of an enumeration with its numbers in a table that can be searched both ways.
 * DISCHOST_ENUM passes its arguments once as text and once as values, and the constructor matches
 * the two by position. Each table is built on the first call of its EnumTableOf, which NameOf
 * finds through the type of its argument, so the macro has to stand in the enumeration's own
 * namespace.
 */
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dischost {

/// The names of an enumeration's values, for scene files and scripts.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        int value;
    };

    // The table keeps views of both texts, so they must outlive it, as the macro's string literals
    // do.
    template <class E>
    EnumTable(std::string_view typeName, std::string_view names, std::initializer_list<E> values) : typeName_(typeName)
    {
        for (E value : values)
            Append(names, static_cast<int>(value));
    }

    std::string_view typeName() const { return typeName_; }
    const std::vector<Entry>& entries() const { return entries_; }

    std::optional<int> ValueOf(std::string_view name) const;
    /// Empty for a number that is none of the values.
    std::string_view NameOf(int value) const;

private:
    // Cuts the first name off the front of `names`, so the next call meets the one after it.
    void Append(std::string_view& names, int value);

    std::string_view typeName_;
    std::vector<Entry> entries_;
};

/// Names the values of an enumeration, in its namespace: DISCHOST_ENUM(FillMethod, Horizontal, Vertical)
#define DISCHOST_ENUM(Type, ...)                                                                                       \
    inline const ::dischost::EnumTable& EnumTableOf(Type)                                                              \
    {                                                                                                                  \
        using enum Type;                                                                                               \
        static const ::dischost::EnumTable table(#Type, #__VA_ARGS__, {__VA_ARGS__});                                  \
        return table;                                                                                                  \
    }

template <class E>
requires std::is_enum_v<E> std::string_view NameOf(E value)
{
    return EnumTableOf(value).NameOf(static_cast<int>(value));
}

} // namespace dischost
