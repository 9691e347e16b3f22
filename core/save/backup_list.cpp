// Listing and reading the backups of a save for the editor's "Restore Backup" window.
#include "core/save/backup_list.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <tuple>

#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/save_layout.h"
#include "core/save/temporary_files.h"

namespace zq8 {

namespace {

constexpr std::size_t STAMP_LENGTH = 20;  // 2026-12-16T08-15-02Z

// A backup's place among its file's backups; the older, clock-stamped names have sequence 0.
struct Place {
  unsigned long sequence = 0;
  std::time_t time = 0;
  unsigned long counter = 1;
};

bool ReadDigits(std::string_view text, unsigned long& number) {
  if (text.empty() || text.size() > 9) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// "2026-12-16T08-15-02Z" as seconds since the epoch.
bool ReadStamp(std::string_view text, std::time_t& time) {
  static constexpr std::string_view SHAPE = "0000-00-00T00-00-00Z";
  if (text.size() != STAMP_LENGTH) return false;
  for (std::size_t i = 0; i < STAMP_LENGTH; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (SHAPE[i] == '0' ? !digit : text[i] != SHAPE[i]) return false;
  }
  const auto part = [&](std::size_t at, std::size_t length) {
    unsigned long number = 0;
    ReadDigits(text.substr(at, length), number);
    return static_cast<int>(number);
  };
  std::tm utc{};
  utc.tm_year = part(0, 4) - 1900;
  utc.tm_mon = part(5, 2) - 1;
  utc.tm_mday = part(8, 2);
  utc.tm_hour = part(11, 2);
  utc.tm_min = part(14, 2);
  utc.tm_sec = part(17, 2);
  time = ::timegm(&utc);
  return true;
}

// The place of a backup's name: "000042_2026-12-16T08-15-02Z.sav" or, older,
// "2026-12-16T08-15-02Z-2.sav"; false for any other name.
bool PlaceOf(std::string_view name, std::string_view extension, Place& place) {
  if (!name.ends_with(extension)) return false;
  name.remove_suffix(extension.size());
  const std::size_t underscore = name.find('_');
  if (underscore != std::string_view::npos) {
    return underscore >= 6 && ReadDigits(name.substr(0, underscore), place.sequence) &&
           ReadStamp(name.substr(underscore + 1), place.time);
  }
  if (name.size() < STAMP_LENGTH || !ReadStamp(name.substr(0, STAMP_LENGTH), place.time)) {
    return false;
  }
  const std::string_view counter = name.substr(STAMP_LENGTH);
  return counter.empty() || (counter[0] == '-' && counter.size() <= 10 &&
                             ReadDigits(counter.substr(1), place.counter));
}

}  // namespace

std::vector<BackupEntry> ListBackups(const std::string& save_path) {
  const std::string folder = BackupFolderOf(save_path);
  const std::string file_name = NamePart(folder);
  const std::size_t dot = file_name.rfind('.');
  const std::string extension =
      dot == std::string::npos || dot == 0 ? std::string() : file_name.substr(dot);
  std::vector<std::pair<Place, BackupEntry>> found;
  for (const std::string& name : FolderEntries(folder)) {
    Place place;
    if (PlaceOf(name, extension, place))
      found.push_back({place, {folder + "/" + name, name, place.time}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.sequence, a.first.time, a.first.counter) >
           std::tie(b.first.sequence, b.first.time, b.first.counter);
  });
  std::vector<BackupEntry> backups;
  backups.reserve(found.size());
  for (auto& entry : found) backups.push_back(std::move(entry.second));
  return backups;
}

SaveImages ReadBackup(const std::string& path) {
  SaveImages images;
  images.SaveImage = ReadRegularFile(path, MAIN_SAVE_MAX_SIZE, "a main save");
  if (images.SaveImage.size() < MAIN_SAVE_MIN_SIZE) {
    throw SaveFileError("\"" + path + "\" is " + std::to_string(images.SaveImage.size()) +
                        " bytes long; a main save must be at least " +
                        std::to_string(MAIN_SAVE_MIN_SIZE) + " bytes");
  }
  return images;
}

bool MainChecksumMatches(const SaveImages& images) {
  return StoredChecksum(images, ImageKind::Main) == ComputeChecksum(images, ImageKind::Main);
}

void UnpackBackup(const SaveImages& backup, SaveModel& model) {
  // The transfer takes mutable images; unpacking reads them only. Without a system save the
  // Extra Orders flag is not moved.
  SaveImages main_only{backup.SaveImage, {}, false, {}};
  TransferSaveModel(main_only, model, Direction::Unpack);
}

}  // namespace zq8
