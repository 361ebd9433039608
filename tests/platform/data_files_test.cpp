// The data reader: a folder on desktops, the app's packaged files (the APK's assets on
// Android, opened through SDL's file reader) elsewhere; scenes, prefabs and pictures read
// through it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "platform/files/DataFiles.h"
#include "platform/render/Png.h"
#include "platform/render/TextRaster.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Pictures.h"
#include "support/WorldFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DataFilesTest : public testing_support::WorldFixture {
 protected:
  fs::path dir = testing_support::testFolder("data-files");

  void SetUp() override { fs::create_directories(dir / "prefabs"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::remove_all(dir.string() + "-outside", ec);
  }
  void write(const fs::path& rel, const std::string& bytes) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << bytes;
  }
};

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

}  // namespace

// Both kinds read a file whole, byte for byte (a NUL and more than one read's worth included),
// and refuse a missing, unreadable or outside file with a message naming it first.
TEST_F(DataFilesTest, ReadsWholeFilesAndNamesTheFileOfEveryRefusal) {
  std::string big(200 * 1024, 'x');
  big[7] = '\0';
  big.back() = 'e';
  write("sub/big.bin", big);
  write("empty.json", "");
  fs::create_directories(dir.string() + "-outside");
  std::ofstream(dir.string() + "-outside/secret.json") << "{}";
  fs::create_symlink(dir.string() + "-outside/secret.json", dir / "link.json");

  for (const DataFiles& files : {DataFiles::folder(dir), DataFiles::packaged(dir)}) {
    const bool packaged = files.kind() == DataFiles::Kind::Packaged;
    SCOPED_TRACE(packaged ? "packaged" : "folder");
    std::string err;
    auto text = files.read("sub/big.bin", &err);
    ASSERT_TRUE(text) << err;
    EXPECT_EQ(*text, big);
    text = files.read("empty.json", &err);
    ASSERT_TRUE(text) << err;
    EXPECT_TRUE(text->empty());

    struct Case {
      const char* name;
      std::string expected;  // after "<file>: "
    } cases[] = {
        {"missing.json", "no such file"},
        {"sub/missing/deeper.json", "no such file"},
        // a folder where a file should be: refused before reading, or unreadable by SDL
        {"prefabs", packaged ? "cannot be read (" : "not a regular file"},
        {"../outside.json", "lies outside the scenes folder"},
        {"sub/../../outside.json", "lies outside the scenes folder"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      err.clear();
      EXPECT_FALSE(files.read(c.name, &err));
      EXPECT_TRUE(startsWith(err, files.where(c.name) + ": " + c.expected)) << err;
    }
    // An absolute name leaves the root whatever it names.
    EXPECT_FALSE(files.read("/etc/hostname", &err));
    EXPECT_NE(err.find("lies outside the scenes folder"), std::string::npos) << err;
    if (packaged) {
      // Asset names are plain: "." and empty parts are refused, not normalised.
      for (const char* odd : {"./empty.json", "sub//big.bin", "sub/"}) {
        EXPECT_FALSE(files.read(odd, &err)) << odd;
        EXPECT_NE(err.find("lies outside"), std::string::npos) << err;
      }
    } else {
      // A symlink out of the folder is followed before the check, so it is refused.
      EXPECT_FALSE(files.read("link.json", &err));
      EXPECT_NE(err.find("lies outside the scenes folder"), std::string::npos) << err;
    }
  }
}

// Symlinks anywhere on the way are followed before the check: in the root (a folder reached
// through a link reads as the folder), in a sub-folder and in the file's own name; what they
// lead to decides, inside or outside.
TEST_F(DataFilesTest, SymlinksOnTheWayAreFollowedBeforeTheCheck) {
  write("real/level.json", "{\"a\": 1}");
  write("top.json", "{}");
  fs::create_directories(dir.string() + "-outside/deep");
  std::ofstream(dir.string() + "-outside/deep/secret.json") << "{}";
  fs::create_directory_symlink(dir / "real", dir / "alias");
  fs::create_directory_symlink(dir.string() + "-outside/deep", dir / "away");
  fs::create_symlink(dir / "real" / "level.json", dir / "real" / "again.json");
  const fs::path rootLink = dir.string() + "-outside/root-link";
  fs::create_directory_symlink(dir, rootLink);
  for (const fs::path& root : {dir, rootLink}) {
    SCOPED_TRACE(root.string());
    const DataFiles files = DataFiles::folder(root);
    struct Case {
      const char* name;
      bool read;
    } cases[] = {
        {"top.json", true},         {"real/level.json", true},   {"alias/level.json", true},  {"real/again.json", true},
        {"alias/again.json", true}, {"away/secret.json", false}, {"alias/../top.json", true}, {"away/../top.json", false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string err;
      const auto text = files.read(c.name, &err);
      EXPECT_EQ(text.has_value(), c.read) << err;
      if (!c.read) {
        EXPECT_TRUE(startsWith(err, files.where(c.name) + ": ")) << err;
      }
    }
    std::string err;
    EXPECT_EQ(files.read("alias/level.json", &err).value_or(""), "{\"a\": 1}");
  }
}

TEST_F(DataFilesTest, AFileLargerThanTheLimitIsRefused) {
  { std::ofstream(dir / "huge.bin") << "x"; }
  fs::resize_file(dir / "huge.bin", kMaxDataFileBytes + 1);  // sparse: no disk used
  for (const DataFiles& files : {DataFiles::folder(dir), DataFiles::packaged(dir)}) {
    std::string err;
    EXPECT_FALSE(files.read("huge.bin", &err));
    EXPECT_EQ(err, files.where("huge.bin") + ": larger than 64 MB");
  }
}

TEST_F(DataFilesTest, ReadAppFileReadsAPathAndNamesItWhenMissing) {
  write("font.ttf", "glyphs");
  std::string err;
  auto text = readAppFile((dir / "font.ttf").string(), &err);
  ASSERT_TRUE(text) << err;
  EXPECT_EQ(*text, "glyphs");
  EXPECT_FALSE(readAppFile((dir / "nope.ttf").string(), &err));
  EXPECT_EQ(err, (dir / "nope.ttf").string() + ": no such file");
}

// The scene loader reads the build list, the scene files, prefabs and pictures only through
// its reader: with the packaged one (what the phone uses) the same scenes load, and a missing
// file is refused naming it.
TEST_F(DataFilesTest, ScenesPrefabsAndPicturesLoadThroughThePackagedReader) {
  write("build.json", R"({"scenes": [{"name": "Pitch", "file": "levels/pitch.json"},
                                     {"name": "Gone", "file": "levels/gone.json"},
                                     {"name": "Broken", "file": "levels/broken.json"}]})");
  write("levels/pitch.json", R"({"objects": [{"name": "Field", "children": [{"prefab": "Goal", "name": "Home Goal"}]}]})");
  write("levels/broken.json", R"({"objects": [{"prefab": "Nowhere"}]})");
  write("prefabs/Goal.json", R"({"name": "Goal", "children": [{"name": "Net"}]})");
  fs::create_directories(dir / "pictures");
  ASSERT_TRUE(render::writePng((dir / "pictures/dot.png").string(), 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}));

  ComponentRegistry registry;
  registerEngineComponents(registry);
  SceneLibrary library(DataFiles::packaged(dir), registry);
  auto err = library.readBuildList();
  ASSERT_FALSE(err) << *err;
  library.install(world);

  ASSERT_FALSE(world.scenes().loadNow("Pitch"));
  EXPECT_NE(world.find("Field/Home Goal/Net"), nullptr);
  GameObject* prefab = library.loadPrefab(world, "Goal", nullptr);
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->name(), "Goal");

  const ui::Picture* dot = ui::picture("picture:dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->width, 2);
  EXPECT_EQ(dot->rgba[6], 255);  // the second pixel's blue
  log.clear();
  EXPECT_EQ(ui::picture("picture:absent"), nullptr);
  ASSERT_EQ(log.diagnostics().size(), 1u);
  EXPECT_NE(log.diagnostics()[0].find(dir.string() + "/pictures/absent.png: no such file"), std::string::npos)
      << log.diagnostics()[0];

  const DataFiles& files = library.files();
  err = world.scenes().loadNow("Gone");
  ASSERT_TRUE(err);
  EXPECT_EQ(*err, "the scene 'Gone': " + files.where("levels/gone.json") + ": no such file");
  err = world.scenes().loadNow("Broken");
  ASSERT_TRUE(err);
  EXPECT_EQ(*err,
            files.where("levels/broken.json") + ": prefab 'Nowhere': " + files.where("prefabs/Nowhere.json") + ": no such file");
  // A build list that cannot be read names its file too.
  SceneLibrary none(DataFiles::packaged(dir / "absent"), registry);
  err = none.readBuildList();
  ASSERT_TRUE(err);
  EXPECT_EQ(*err, (dir / "absent/build.json").string() + ": no such file");
}

// Fonts are read once through the reader and every size is opened from memory, so the text
// still renders at new sizes when the file is gone; a file that is not a font is named.
TEST_F(DataFilesTest, FontsAreReadOnceAndRefusedByName) {
  fs::copy_file(render::kDefaultFont, dir / "Regular.ttf");
  fs::copy_file(render::kDefaultBoldFont, dir / "Bold.ttf");
  write("NotAFont.ttf", "plain text");
  {
    render::TextRaster raster;
    std::string err;
    ASSERT_TRUE(raster.init((dir / "Regular.ttf").string(), (dir / "Bold.ttf").string(), &err)) << err;
    fs::remove(dir / "Regular.ttf");
    fs::remove(dir / "Bold.ttf");
    EXPECT_FALSE(raster.rasterize("Goal!", 37, false, 0, render::AlignH::Left).empty());
    EXPECT_FALSE(raster.rasterize("Goal!", 41, true, 0, render::AlignH::Left).empty());
  }
  render::TextRaster raster;
  std::string err;
  EXPECT_FALSE(raster.init(render::kDefaultFont, (dir / "NotAFont.ttf").string(), &err));
  EXPECT_TRUE(startsWith(err, "cannot load the font " + (dir / "NotAFont.ttf").string() + ": ")) << err;
  EXPECT_FALSE(raster.init(render::kDefaultFont, (dir / "Bold.ttf").string(), &err));
  EXPECT_EQ(err, "cannot load the font " + (dir / "Bold.ttf").string() + ": no such file");
}
