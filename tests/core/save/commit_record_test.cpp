// A commit record is a request checked before anything is done: a planted or damaged record
// changes nothing but its own name, and the reader never takes a name it would not have made.
#include "core/save/commit_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <random>

#include "core/save/backups.h"
#include "core/save/save_files.h"
#include "core/save/save_lock.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// What a folder tree holds: each path with its kind, and a file's bytes or a link's target.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // Keyed by path, because the order in which a folder is walked is unspecified and two snapshots
  // must compare equal.
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string path = it->path().string();
    // Links are asked about first: is_directory follows a link, so a link to a folder would
    // otherwise be recorded as a folder and its target lost.
    if (it->is_symlink()) {
      files[path] = "link " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      files[path] = "folder";
    } else {
      const std::vector<uint8_t> bytes = ReadBytes(path);
      files[path] = "file " + std::string(bytes.begin(), bytes.end());
    }
  }
  return files;
}

// Names of the shape the reader accepts for main.sav: a dot, the target's name, the kind of copy
// and six characters. With them, a case can be wrong in its one chosen point.
constexpr const char* TEMP = ".main.sav.zq8-tmp-aaaaaa";
constexpr const char* NEW = ".main.sav.zq8-new-aaaaaa";
constexpr const char* OLD = ".main.sav.zq8-old-aaaaaa";

// A save folder beside a folder of files that no record may touch; both under one root, with
// the backups in the root too.
class PlantedRecord : public ::testing::Test {
 public:
  // Runs once from the test framework and again for each case, so it must cope with folders that
  // are already there; create_directories does.
  void SetUp() override {
    fs::create_directories(m_root.Path() / "saves");
    fs::create_directories(m_root.Path() / "outside" / "sub");
    m_main = test::AfterRoundTrip(test::RandomBytes(MAIN_SAVE_MIN_SIZE, 41));
    // One flipped bit keeps the size and changes the contents, so the two ids differ in their
    // checksum alone.
    m_new = m_main;
    m_new[300] ^= 1;
    WriteBytes(Saves("main.sav"), m_main);
    WriteBytes(Saves(SYSTEM_SAVE_NAME), test::RandomBytes(SYSTEM_SAVE_MIN_SIZE, 42));
    // The outside files hold what a hostile record would write: a save's new contents.
    WriteBytes(Outside("victim.sav"), m_main);
    WriteBytes(Outside("sub/file"), {1, 2, 3});
    // Records built with this folder pass the check on whose record it is, and so reach the check
    // their case is about.
    m_folder = RealFolderOf(Saves("main.sav"));
  }
  std::string Saves(const std::string& name) const { return m_root / ("saves/" + name); }
  std::string Outside(const std::string& name) const { return m_root / ("outside/" + name); }

  // An entry replacing main.sav by `staged`, its old contents in `copy`.
  CommitEntry Entry(const std::string& target, const std::string& staged,
                    const std::string& copy) const {
    // In order: target, staged file, id of the new contents, whether an old file existed, its id,
    // its copy, and whether that copy is kept.
    return {target, staged, IdOf(m_new), true, IdOf(m_main), copy, true};
  }

  test::TempFolder m_root;
  // Must stay below m_root: members are initialised in the order they are declared, and this one
  // needs the root's path.
  test::ScopedEnv m_data{"XDG_DATA_HOME", (m_root.Path() / "data").c_str()};
  std::vector<uint8_t> m_main;
  std::vector<uint8_t> m_new;
  std::string m_folder;
};

// Each case plants files, writes one bad record, and runs a read or a save that must refuse it.
// Snapshots of the whole root, taken before and after, show that the record's new name is the one
// difference.
TEST_F(PlantedRecord, ARecordThatFailsACheckChangesNothingButItsName) {
  const std::string outside = Outside("victim.sav");
  const std::string up = "../outside/victim.sav";
  const struct {
    const char* name;
    // May be null when the record needs no files besides those of SetUp.
    std::function<void(PlantedRecord&)> plant;  // the files a hostile user puts in place
    std::function<std::string(PlantedRecord&)> text;
    bool in_backup_folder = false;
  } CASES[] = {
      {"target outside the folder", nullptr,
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry(outside, TEMP, OLD)}});
       }},
      {"target through ..", nullptr,
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry(up, TEMP, OLD)}});
       }},
      {"target a symbolic link out of the folder",
       [&](PlantedRecord& t) {
         // The target's name is plain, the staged file holds the new contents and the file behind
         // the link holds the old ones, so the link itself is what must be refused.
         fs::create_symlink(outside, t.Saves("victim.sav"));
         WriteBytes(t.Saves(".victim.sav.zq8-tmp-aaaaaa"), t.m_new);
       },
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder,
                                    {{"victim.sav", ".victim.sav.zq8-tmp-aaaaaa", IdOf(t.m_new),
                                      true, IdOf(t.m_main), ".victim.sav.zq8-old-aaaaaa", true}}});
       }},
      {"staged outside", nullptr,
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry("main.sav", up, OLD)}});
       }},
      {"staged a symbolic link",
       [&](PlantedRecord& t) { fs::create_symlink(outside, t.Saves(TEMP)); },
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry("main.sav", TEMP, OLD)}});
       }},
      {"kept outside", nullptr,
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry("main.sav", TEMP, up)}});
       }},
      {"private copy a symbolic link",
       [&](PlantedRecord& t) { fs::create_symlink(outside, t.Saves(OLD)); },
       [&](PlantedRecord& t) {
         CommitEntry entry = t.Entry("main.sav", TEMP, OLD);
         // Makes the copy a private one instead of a kept one, the other state an entry's copy can
         // have.
         entry.copy_kept = false;
         return FormatCommitRecord({t.m_folder, {entry}});
       }},
      {"copy a folder", [&](PlantedRecord& t) { fs::create_directory(t.Saves(OLD)); },
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry("main.sav", TEMP, OLD)}});
       }},
      {"new contents written in place from outside", nullptr,
       [&](PlantedRecord& t) {
         // The last part of this path is a well-formed name, so a check of that part alone would
         // let it through.
         return FormatCommitRecord(
             {t.m_folder, {t.Entry("main.sav", "../x/" + std::string(NEW), OLD)}});
       }},
      {"another folder's record", nullptr,
       [&](PlantedRecord& t) {
         // The names inside are plain; what is wrong is that the record lies in one folder and
         // speaks for another.
         return FormatCommitRecord({t.m_root / "outside", {t.Entry("victim.sav", TEMP, OLD)}});
       }},
      {"a target with no old line that holds something else",
       [&](PlantedRecord& t) { WriteBytes(t.Saves(TEMP), t.m_new); },
       [&](PlantedRecord& t) {
         // The entry says main.sav did not exist, yet it does. Obeying it would replace a file for
         // which the record names no copy.
         return FormatCommitRecord(
             {t.m_folder, {{"main.sav", TEMP, IdOf(t.m_new), false, {}, "", false}}});
       }},
      {"wrong sizes and checksums", [&](PlantedRecord& t) { WriteBytes(t.Saves(TEMP), t.m_new); },
       [&](PlantedRecord& t) {
         // Neither id fits what is on disk: both sizes are one byte too large, and the checksums 7
         // and 8 are made up.
         CommitEntry entry = t.Entry("main.sav", TEMP, OLD);
         entry.old_id = {MAIN_SAVE_MIN_SIZE + 1, 7};
         entry.new_id = {MAIN_SAVE_MIN_SIZE + 1, 8};
         return FormatCommitRecord({t.m_folder, {entry}});
       }},
      {"a size no save has", nullptr,
       [&](PlantedRecord& t) {
         CommitEntry entry = t.Entry("main.sav", TEMP, OLD);
         entry.new_id.size = 3;
         return FormatCommitRecord({t.m_folder, {entry}});
       }},
      {"not a main save and its system save", nullptr,
       [&](PlantedRecord& t) {
         // Both entries are well formed on their own; the pair is refused because the second is
         // not the system save.
         return FormatCommitRecord(
             {t.m_folder,
              {t.Entry("main.sav", TEMP, OLD),
               t.Entry("other.sav", ".other.sav.zq8-tmp-aaaaaa", ".other.sav.zq8-old-aaaaaa")}});
       }},
      {"cut short", nullptr,
       [&](PlantedRecord& t) {
         const std::string text =
             FormatCommitRecord({t.m_folder, {t.Entry("main.sav", TEMP, OLD)}});
         // The check line comes last, so the first half of the text has lost it.
         return text.substr(0, text.size() / 2);
       }},
      {"one byte changed", nullptr,
       [&](PlantedRecord& t) {
         std::string text = FormatCommitRecord({t.m_folder, {t.Entry("main.sav", TEMP, OLD)}});
         // The target now reads xain.sav while the check line still has the checksum of the text
         // before the change.
         text[text.find("main.sav")] = 'x';
         return text;
       }},
      {"random bytes", nullptr,
       [&](PlantedRecord&) {
         const std::vector<uint8_t> bytes = test::RandomBytes(700, 43);
         return std::string(bytes.begin(), bytes.end());
       }},
      {"in the backup folder, target outside", nullptr,
       [&](PlantedRecord& t) {
         return FormatCommitRecord({t.m_folder, {t.Entry(up, TEMP, OLD)}});
       },
       true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    SetUp();  // each case starts from the same files
    // Read before the record is planted, since a read with the record in place would be refused.
    SaveImages images = ReadSaveFiles(Saves("main.sav"));
    if (c.plant) c.plant(*this);
    // The backup case puts its record in the folder's state folder, which does not exist yet and
    // is made next.
    const std::string place = c.in_backup_folder ? FolderStateOfFolder(m_folder) : m_folder;
    fs::create_directories(place);
    const std::string record = place + "/.zq8-commit";
    const std::string text = c.text(*this);
    WriteBytes(record, std::vector<uint8_t>(text.begin(), text.end()));
    // Taken after the record is written, so the record's own bytes are part of the comparison.
    const auto before = Snapshot(m_root.Path());

    try {
      // A record in the user's backup folder of a folder the user may write is looked for by
      // writes: reads of such a folder look only beside the saves.
      if (c.in_backup_folder) {
        WriteSaveFiles(images, Saves("main.sav"));
      } else {
        ReadSaveFiles(Saves("main.sav"));
      }
      ADD_FAILURE() << "the record was obeyed";
    } catch (const RecordRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find("Refused the record of an interrupted save"),
                std::string::npos)
          << refused.what();
    }
    // Nothing changed but the record's name.
    auto after = Snapshot(m_root.Path());
    // If a second file had been set aside, it would stay in the map and fail the comparison below.
    std::string aside;
    for (const auto& [path, what] : after) {
      if (fs::path(path).filename().string().starts_with(".zq8-commit-refused-")) aside = path;
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(after[aside], before.at(record));
    // Undoes the renaming in the snapshot, so the two maps must then match in every path and
    // content.
    after.erase(aside);
    after[record] = before.at(record);
    EXPECT_EQ(after, before);
    // The next run finds no record and reads the save.
    EXPECT_EQ(ReadSaveFiles(Saves("main.sav")).SaveImage, m_main);
    // SetUp rewrites its own files but removes nothing, so planted links and the refused record
    // would leak into the next case.
    fs::remove_all(m_root.Path() / "saves");
    fs::remove_all(m_root.Path() / "outside");
    fs::remove_all(m_root.Path() / "data");
  }
}

// Damaged or hostile texts, with their checksum line made to match or not: the reader refuses
// them, or takes only plain names of the shapes it makes itself.
TEST(CommitRecordText, TheReaderTakesOnlyWhatItWouldHaveWritten) {
  const std::string folder = "/saves/here";
  // The two entries cover both staged forms, tmp and new, and both a kept and an unkept copy.
  const CommitRecord valid = {folder,
                              {{"zq8a.sav",
                                ".zq8a.sav.zq8-tmp-Ab12cd",
                                {MAIN_SAVE_MIN_SIZE, 0x12345678},
                                true,
                                {MAIN_SAVE_MIN_SIZE, 0x9abcdef0},
                                ".zq8a.sav.zq8-old-Ab12cd",
                                true},
                               {"zq8s.sav",
                                ".zq8s.sav.zq8-new-Zz99yy",
                                {SYSTEM_SAVE_MIN_SIZE, 1},
                                true,
                                {SYSTEM_SAVE_MIN_SIZE, 2},
                                ".zq8s.sav.zq8-old-Zz99yy",
                                false}}};
  const std::string text = FormatCommitRecord(valid);
  const CommitRecord read = ParseCommitRecord(text, folder);
  EXPECT_EQ(FormatCommitRecord(read), text);

  // Separators, line starts and control characters of the format. The zero byte needs its length
  // given, or the string would be empty.
  const std::string PIECES[] = {"../",
                                "/",
                                "%",
                                "%2",
                                "\n",
                                "target x\n",
                                "end\n",
                                "kept ",
                                "zq8s.sav",
                                "\r",
                                std::string("\0", 1)};
  std::mt19937 random(7);
  // Gives 0 to n - 1, so n must not be 0. The body cannot run empty: three edits erase at most 33
  // bytes.
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  int taken = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string body = text.substr(0, text.rfind("check "));
    for (int edits = 1 + static_cast<int>(pick(3)); edits > 0; --edits) {
      // May be one past the last byte, which insert and erase accept; overwriting a byte needs the
      // test in case 0.
      const std::size_t at = pick(body.size() + 1);
      switch (pick(4)) {
        case 0:
          if (at < body.size()) body[at] = static_cast<char>(random());
          break;
        case 1:
          body.insert(at, PIECES[pick(std::size(PIECES))]);
          break;
        case 2:
          body.erase(at, pick(12));
          break;
        default:
          // Repeats up to 29 bytes from elsewhere in the body, which can double a line or put it
          // out of order.
          body.insert(at, body.substr(pick(body.size()), pick(30)));
      }
    }
    // Half the time the checksum is made to match, as a hostile user would.
    std::string mutated = body + text.substr(text.rfind("check "));
    // Even rounds get past the checksum, so the checks on the lines themselves are exercised; odd
    // rounds keep the old check line.
    if (round % 2 == 0) {
      // Room for 16: "check " is 6, the hex digits 8, then the newline and the closing zero.
      char check[20];
      std::snprintf(check, sizeof check, "check %08x\n",
                    Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
      mutated = body + check;
    }
    // Both outcomes are allowed, a refusal or a well-formed record; an exception of another type
    // escapes and fails the test.
    try {
      const CommitRecord record = ParseCommitRecord(mutated, folder);
      ++taken;
      ASSERT_FALSE(record.entries.empty());
      ASSERT_LE(record.entries.size(), 2u);
      EXPECT_EQ(record.folder, folder);
      for (const CommitEntry& entry : record.entries) {
        for (const std::string& name : {entry.target, entry.staged, entry.copy}) {
          EXPECT_EQ(name.find('/'), std::string::npos) << name;
          EXPECT_NE(name, "..");
        }
        EXPECT_TRUE(entry.staged.starts_with("." + entry.target + ".zq8-")) << entry.staged;
        // An entry without an old file has no copy to name, so its shape is checked only here.
        if (entry.old_exists) {
          EXPECT_TRUE(entry.copy.starts_with("." + entry.target + ".zq8-old-")) << entry.copy;
        }
      }
    } catch (const RecordRefused&) {
      // refused: nothing is done
    }
  }
  // Without this, a reader that refused everything would pass the loop.
  EXPECT_GT(taken, 0);  // some edits leave a record this program could have written
}

}  // namespace
}  // namespace zq8
