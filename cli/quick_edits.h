// The fast reader of edits documents, for the documents it is sure of.
#pragma once

#include <simdjson.h>

#include "cli/edit_sink.h"

namespace zq8 {

/// Reads `text` with simdjson's on-demand parser, giving `sink` each value in document order as
/// ReadEdits does, and returns true, when the text is a JSON object whose every key and value
/// the model takes where they stand. Returns false at the first thing it is not sure of: text
/// that is not JSON (all of it is read through, passed-over names included), a path the model
/// does not have, a value where a part is expected or the reverse, a number beyond 64 bits. The
/// sink may have taken values by then; the document is then to be read again by the reader that
/// words the refusals.
bool ReadEditsQuickly(simdjson::padded_string_view text, EditSink& sink);

}  // namespace zq8
