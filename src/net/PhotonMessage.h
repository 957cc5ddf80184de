#pragma once

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "script/ByteArray.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace dischost {

struct PhotonValue : std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string,
                                  std::shared_ptr<ByteArray>, std::vector<PhotonValue>> {
    using variant::variant;
};

/// A code and a list of typed values, for the scripts to fill and read; the host neither sends nor receives one.
/// A copy shares its list with the original. Indices count from 0, and one that is out of range throws.
class PhotonMessage {
public:
    using Values = std::vector<PhotonValue>;

    std::uint8_t Type = 0;
    std::shared_ptr<Values> msg = std::make_shared<Values>();

    static PhotonMessage Create(std::uint8_t code, Values objs);

    int Count() const { return static_cast<int>(msg->size()); }
    const PhotonValue& At(int index) const;

    template <class Value>
    void Add(Value obj)
    {
        msg->emplace_back(std::move(obj));
    }
    void AddEach(const Values& objs) { msg->insert(msg->end(), objs.begin(), objs.end()); }
    /// These cut toward zero and stop at the ends of the range. The unsigned ones store a negative value as its two's
    /// complement.
    void AddInt(double value);
    void AddUInt(double value);
    void AddULong(double value);

    /// "True" or "False", an integer in decimal, a double to 15 significant digits and a float to 7; Base64 for bytes
    /// and JSON for an array. Throws for an empty entry.
    std::string GetString(int index) const;
    /// These two parse that text, and throw when it is not of their kind.
    bool GetBoolean(int index) const { return Parsed(ParseBool(GetString(index)), index); }
    template <class Number>
    Number GetNumber(int index) const
    {
        return Parsed(ParseNumber<Number>(GetString(index)), index);
    }
    /// Null for an empty entry. Throws for any other kind.
    std::shared_ptr<ByteArray> GetBytes(int index) const;

    /// Compact JSON with "Type", "msg" and "Count".
    std::string ToString() const;

private:
    template <class T>
    static T Parsed(std::optional<T> value, int index)
    {
        if (!value)
            Fail("entry {} cannot be read as that type", index);
        return *value;
    }
};

} // namespace dischost
