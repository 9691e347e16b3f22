// An edits document: a JSON object in the shape `dump` prints, or any part of it, matched to the
// model's fields as it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/edit_sink.h"
#include "cli/model_fields.h"

namespace zq8 {

/// The bytes after an edits text that let it be read where it lies: readable, of any value.
constexpr std::size_t EDITS_TEXT_ROOM = 64;

/// Gives `sink` each value of the JSON text `edits` with its field, in document order: a
/// non-negative whole number written in digits to TakeWhole, any other number to TakeNumber. Arrays
/// may be written as arrays (element i at index i) or as objects keyed by the decimal index. The
/// names `dump --names` adds ("ItemName" beside an "ItemId", "Name" in a villager record) are
/// passed over. Throws CommandError naming the path of a key the model does not have, of a value
/// where a part is expected or of a part where a value is; and "<source>: not JSON: ..." for
/// text that is not JSON; the values before the refused one may have been given by then. A
/// document the fast reader is not sure of is read again from its start after telling the sink
/// to Restart. `room` is the number of readable bytes that follow the text (EDITS_TEXT_ROOM or
/// more spares a copy).
void ReadEdits(std::string_view edits, std::size_t room, const std::string& source, EditSink& sink);

}  // namespace zq8
