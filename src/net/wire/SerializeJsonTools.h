#pragma once

#include "engine/base/Json.h"
#include "net/wire/ProtoDataType.h"

#include <stdexcept>

/// Message bodies: the fields of a schema one after another, little-endian, without names.
namespace dischost::SerializeJsonTools {

/// The body ends in the middle of a field.
struct TruncatedBody : std::runtime_error {
    using runtime_error::runtime_error;
};

/// Appends the body for the JSON object `data`. Throws an error that names the field that is absent or does not fit.
void WriteBody(const Json& data, const ProtoDataType& schema, std::string& bytes);

/// The fields of `body` as a JSON object, up to a top-level "code" that is not 1. Top-level fields that are wholly
/// absent from its end read as zero, and bytes after the last field are ignored, so either side may be the newer one.
/// Throws `TruncatedBody`, or another error when the body makes no sense.
Json ReadBody(std::string_view body, const ProtoDataType& schema);

} // namespace dischost::SerializeJsonTools
