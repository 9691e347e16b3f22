// The C functions the page calls (Module._zq8_...): texts in and out as UTF-8 in the module's
// memory, bytes as a pointer and a size. Each answer lives until the next call.
#include <emscripten/emscripten.h>

#include <memory>

#include "web/binding/web_session.h"

namespace {

// The session is built on the first call that needs it, which is also when its constructor loads
// the game data. The exports below all work on this one object, so edits carry over from call to
// call.
zq8::web::WebSession& Session() {
  static zq8::web::WebSession session;
  return session;
}

// Static, so that the text outlives the export that returned a pointer into it.
std::string& Answer() {
  static std::string answer;
  return answer;
}

// Assigning the new text may overwrite or free the previous one, so the page has to copy an answer
// out before it calls another export that ends here.
const char* Say(std::string text) {
  Answer() = std::move(text);
  return Answer().c_str();
}

// Copies out of the caller's buffer, which may be freed as soon as the export returns. A size of 0
// or less gives an empty vector without reading `data`; that is how the page says that there is no
// system save.
std::vector<uint8_t> Bytes(const uint8_t* data, int size) {
  return size > 0 ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

}  // namespace

extern "C" {

// The two names become strings and must not be null, even when `system_size` is 0.
EMSCRIPTEN_KEEPALIVE const char* zq8_load(const uint8_t* main, int main_size, const uint8_t* system,
                                          int system_size, const char* main_name,
                                          const char* system_name) {
  return Say(
      Session().Load(Bytes(main, main_size), Bytes(system, system_size), main_name, system_name));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_layout() {
  return Say(Session().Layout());
}

EMSCRIPTEN_KEEPALIVE const char* zq8_values() {
  return Say(Session().Values());
}

EMSCRIPTEN_KEEPALIVE const char* zq8_set_text(const char* path, const char* text) {
  return Say(Session().SetText(path, text));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_slots(int container) {
  return Say(Session().Slots(container));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_slot_view(int container, int slot) {
  return Say(Session().SlotView(container, slot));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_edit_slot(int container, int slot, const char* request) {
  return Say(Session().EditSlot(container, slot, request));
}

// `verb` is matched by its exact text, and for "Clear" the two `to_` numbers are ignored.
EMSCRIPTEN_KEEPALIVE const char* zq8_move_slot(const char* verb, int from_container, int from_slot,
                                               int to_container, int to_slot) {
  return Say(Session().MoveSlot(verb, from_container, from_slot, to_container, to_slot));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_container_action(const char* action, int container) {
  return Say(Session().ContainerAction(action, container));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_bulk(const char* action) {
  return Say(Session().Bulk(action));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_find(const char* text) {
  return Say(Session().Find(text));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_compare(const uint8_t* main, int main_size,
                                             const uint8_t* system, int system_size,
                                             const char* main_name) {
  return Say(Session().Compare(Bytes(main, main_size), Bytes(system, system_size), main_name));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_copy_compared(const char* paths) {
  return Say(Session().CopyFromCompared(paths));
}

// Answers with an empty text, not with JSON, when the container number is out of range.
EMSCRIPTEN_KEEPALIVE const char* zq8_export_container(int container) {
  return Say(Session().ExportContainer(container));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_import_container(int container, const char* text) {
  return Say(Session().ImportContainer(container, text));
}

EMSCRIPTEN_KEEPALIVE const char* zq8_undo() {
  return Say(Session().Undo());
}

EMSCRIPTEN_KEEPALIVE const char* zq8_redo() {
  return Say(Session().Redo());
}

EMSCRIPTEN_KEEPALIVE const char* zq8_history() {
  return Say(Session().History());
}

/// Packs the pair with fresh checksums; zq8_image and zq8_image_size then give each file.
EMSCRIPTEN_KEEPALIVE void zq8_pack() {
  // Has to run before the images are read: edits live in the model only, and until then the images
  // hold the bytes of the last load or pack.
  Session().Pack();
}

// Points straight into the session's own vector, with no copy made, so a later load makes the
// pointer stale.
EMSCRIPTEN_KEEPALIVE const uint8_t* zq8_image(int system) {
  return system ? Session().SystemImage().data() : Session().MainImage().data();
}

// Gives 0 for the system file when none was loaded.
EMSCRIPTEN_KEEPALIVE int zq8_image_size(int system) {
  return static_cast<int>(system ? Session().SystemImage().size() : Session().MainImage().size());
}

/// The icon of an item: two bytes of its side, then its RGBA pixels; zq8_icon_size bytes in all.
EMSCRIPTEN_KEEPALIVE const uint8_t* zq8_icon(int item_id) {
  return Session().Icon(item_id).data();
}

// Builds the icon anew in the buffer zq8_icon points into, so asking for another item's size
// overwrites the pixels fetched before.
EMSCRIPTEN_KEEPALIVE int zq8_icon_size(int item_id) {
  return static_cast<int>(Session().Icon(item_id).size());
}

}  // extern "C"
