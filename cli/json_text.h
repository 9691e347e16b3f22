// JSON text of model values: reals as the shortest decimal that reads back to the same float.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zq8 {

/// The value on one line. Numbers stored as double are taken to hold a float.
std::string JsonLine(const nlohmann::ordered_json& value);

/// The value over several lines: each member of an object and each element of an array on its
/// own line, down to the records, which stay on one line each.
std::string JsonBlock(const nlohmann::ordered_json& value);

}  // namespace zq8
