// A save document: edits reach the files, and a load that fails leaves everything as it was.
#include "core/save/save_document.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

using test::WriteBytes;

// Gives each test a new document and two folders: one holds a main save with its system save
// beside it, the other a main save alone. Different seeds keep the two main saves apart.
class SaveDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> system = test::RandomBytes(SYSTEM_SAVE_MIN_SIZE, 42);
    // Byte 9 is random, so its 0x10 bit is forced on; the tests below count on ExtraOrders being 1
    // after a load.
    system[9] |= 0x10;  // Extra Orders on
    WriteBytes(m_with_system / "main.sav", test::RandomBytes(MAIN_SAVE_MIN_SIZE, 41));
    WriteBytes(m_with_system / SYSTEM_SAVE_NAME, system);
    WriteBytes(m_alone / "main.sav", test::RandomBytes(MAIN_SAVE_MIN_SIZE, 43));
  }
  test::ScopedDataHome m_data_home;
  test::TempFolder m_with_system;
  test::TempFolder m_alone;
  std::unique_ptr<SaveDocument> m_document = std::make_unique<SaveDocument>();
};

TEST_F(SaveDocumentTest, EditsAreSavedAndLoadedAgain) {
  m_document->Load(m_with_system / "main.sav");
  m_document->Model().Money = 123456;
  // ExtraOrders lives in the system save, and the target folder has none yet. Reading 0 back,
  // where the loaded file held 1, shows that Save created that second file with the edit in it.
  m_document->Model().ExtraOrders = 0;
  m_document->Save(m_alone / "edited.sav");

  auto reloaded = std::make_unique<SaveDocument>();
  reloaded->Load(m_alone / "edited.sav");
  EXPECT_TRUE(reloaded->SystemSaveLoaded());
  EXPECT_EQ(reloaded->Model().Money, 123456u);
  EXPECT_EQ(reloaded->Model().ExtraOrders, 0);
  EXPECT_EQ(reloaded->Images().SaveImage, m_document->Images().SaveImage);
}

TEST_F(SaveDocumentTest, SavingBeforeAnyLoadIsRefused) {
  EXPECT_THROW(m_document->Save(m_alone / "new.sav"), SaveFileError);
  EXPECT_FALSE(std::filesystem::exists(m_alone / "new.sav"));
}

TEST_F(SaveDocumentTest, LoadWithoutSystemSaveKeepsExtraOrders) {
  m_document->Load(m_with_system / "main.sav");
  ASSERT_EQ(m_document->Model().ExtraOrders, 1);
  // This main save has no system save beside it, so the 1 expected below must have survived from
  // the first load.
  m_document->Load(m_alone / "main.sav");
  EXPECT_FALSE(m_document->SystemSaveLoaded());
  EXPECT_EQ(m_document->Model().ExtraOrders, 1);
}

TEST_F(SaveDocumentTest, FailedLoadChangesNothing) {
  m_document->Load(m_with_system / "main.sav");
  m_document->Model().Money = 77;  // an edit not yet saved
  // A copy by value, so that a load which changed the document's images would show in the
  // comparisons.
  const SaveImages images = m_document->Images();

  // The main save of the second folder is fine, its system save is too short.
  WriteBytes(m_alone / SYSTEM_SAVE_NAME, std::vector<uint8_t>(100));
  // The first path fails although its main save is valid, the second because there is no main save
  // at all.
  for (const std::string& path : {m_alone / "main.sav", m_alone / "missing.sav"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(m_document->Load(path), SaveFileError);
    EXPECT_EQ(m_document->Model().Money, 77u);
    EXPECT_EQ(m_document->Images().SaveImage, images.SaveImage);
    EXPECT_EQ(m_document->Images().SystemImage, images.SystemImage);
    EXPECT_TRUE(m_document->SystemSaveLoaded());
  }
}

}  // namespace
}  // namespace zq8
