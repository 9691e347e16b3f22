// One open save: its images and its model, loaded all or nothing and written back safely.
#pragma once

#include <string>

#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8 {

class SaveDocument {
 public:
  /// Reads both files and unpacks them. On any error throws SaveFileError and changes nothing.
  void Load(const std::string& path);
  /// Packs the model and writes both files (see WriteSaveFiles). Throws SaveFileError.
  WriteResult Save(const std::string& path, const WriteOptions& options = {});

  SaveModel& Model() { return m_model; }
  const SaveModel& Model() const { return m_model; }
  const SaveImages& Images() const { return m_images; }
  bool SystemSaveLoaded() const { return m_images.SystemSaveLoaded; }

 private:
  SaveImages m_images;
  SaveModel m_model;
};

}  // namespace zq8
