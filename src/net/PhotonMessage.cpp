#include "net/PhotonMessage.h"

#include "engine/base/Json.h"
#include "engine/storage/Base64.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace dischost {
namespace {

template <class Integer>
Integer Saturated(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return std::isnan(value) ? 0 : static_cast<Integer>(std::max(value, static_cast<double>(Limits::min())));
}

template <class Unsigned>
std::uint64_t AsUnsigned(double value)
{
    return value < 0 ? static_cast<Unsigned>(Saturated<std::make_signed_t<Unsigned>>(value))
                     : Saturated<Unsigned>(value);
}

struct ToJson {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(float value) const { return ParseNumber<double>(fmt::format("{}", value)).value_or(value); }
    Json operator()(const std::string& text) const { return ValidUtf8(text); }
    Json operator()(const std::shared_ptr<ByteArray>& array) const { return Base64::Encode(array->bytes); }
    Json operator()(const auto& scalar) const { return scalar; }

    Json operator()(const PhotonMessage::Values& values) const
    {
        Json array = Json::array();
        for (const PhotonValue& value : values)
            array.push_back(std::visit(*this, value));
        return array;
    }
};

struct ToText {
    std::string operator()(std::monostate) const { Fail("the entry is empty"); }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(float value) const { return fmt::format("{:.7G}", value); }
    std::string operator()(double value) const { return fmt::format("{:.15G}", value); }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const std::shared_ptr<ByteArray>& array) const { return Base64::Encode(array->bytes); }
    std::string operator()(const auto& integerOrArray) const { return ToJson()(integerOrArray).dump(); }
};

} // namespace

PhotonMessage PhotonMessage::Create(std::uint8_t code, Values objs)
{
    return {code, std::make_shared<Values>(std::move(objs))};
}

const PhotonValue& PhotonMessage::At(int index) const
{
    if (index < 0 || index >= Count())
        Fail("there is no entry {} among {}", index, Count());
    return (*msg)[static_cast<std::size_t>(index)];
}

void PhotonMessage::AddInt(double value)
{
    Add(std::int64_t{Saturated<std::int32_t>(value)});
}

void PhotonMessage::AddUInt(double value)
{
    Add(AsUnsigned<std::uint32_t>(value));
}

void PhotonMessage::AddULong(double value)
{
    Add(AsUnsigned<std::uint64_t>(value));
}

std::string PhotonMessage::GetString(int index) const
{
    return std::visit(ToText(), At(index));
}

std::shared_ptr<ByteArray> PhotonMessage::GetBytes(int index) const
{
    const auto* bytes = std::get_if<std::shared_ptr<ByteArray>>(&At(index));
    if (!bytes && !std::holds_alternative<std::monostate>(At(index)))
        Fail("entry {} is not a byte array", index);
    return bytes ? *bytes : nullptr;
}

std::string PhotonMessage::ToString() const
{
    return Json{{"Type", Type}, {"msg", ToJson()(*msg)}, {"Count", Count()}}.dump();
}

} // namespace dischost
