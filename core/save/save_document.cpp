// Loading a save all or nothing, and writing it back through the safe file writer.
#include "core/save/save_document.h"

#include <memory>

#include "core/save/save_layout.h"

namespace zq8 {

void SaveDocument::Load(const std::string& path) {
  SaveImages images = ReadSaveFiles(path);
  // Unpacked into a copy, so that a load without a system save keeps ExtraOrders as it was and a
  // failure leaves the document whole.
  auto model = std::make_unique<SaveModel>(m_model);
  TransferSaveModel(images, *model, Direction::Unpack);
  m_images = std::move(images);
  m_model = *model;
}

WriteResult SaveDocument::Save(const std::string& path, const WriteOptions& options) {
  if (m_images.SaveImage.empty()) {
    throw SaveFileError("No save is loaded to write to \"" + path + "\"");
  }
  // Packed from a copy: packing holds some values to what the file keeps (no levels beyond a
  // slot's amount), and a save must not change the model the editor shows and can undo.
  auto model = std::make_unique<SaveModel>(m_model);
  TransferSaveModel(m_images, *model, Direction::Pack);
  return WriteSaveFiles(m_images, path, options);
}

}  // namespace zq8
