// The content-author commands as a user runs them: output on standard output, errors on standard
// error with a non-zero exit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/nginx.h"
#include "support/temp_dir.h"

namespace {

struct Run {
  int exitCode;
  std::string out;
  std::string err;
};

// `prefix` goes before the executable, to run it under another command.
Run Cardshell(const std::string& args, const testsupport::TempDir& dir, const std::string& input = "",
              const std::string& prefix = "") {
  auto err = dir / "err.txt";
  auto in = dir / "in.txt";
  testsupport::WriteFile(in, input);
  std::string command =
      prefix + std::string(CARDSHELL_EXE) + " " + args + " <" + in.string() + " 2>" + err.string();
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  return {WEXITSTATUS(status), out, testsupport::ReadFile(err)};
}

TEST(MoDump, PrintsHeadersAndTranslationsOfARealCatalogue) {
  testsupport::TempDir dir;
  testsupport::WriteFile(
      dir / "t.po",
      "msgid \"\"\nmsgstr \"Language: th\\nContent-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgid \"确定\"\nmsgstr \"ตกลง\"\n");
  ASSERT_EQ(testsupport::RunCommand({"msgfmt", "-o", (dir / "t.mo").string(), (dir / "t.po").string()}), 0);
  auto run = Cardshell("mo dump " + (dir / "t.mo").string(), dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dump = nlohmann::json::parse(run.out);
  EXPECT_EQ(dump["translations"]["确定"], "ตกลง");
  EXPECT_TRUE(dump["headers"].contains("Language"));

  testsupport::WriteFile(dir / "not.mo", "plain text, no catalogue");
  auto bad = Cardshell("mo dump " + (dir / "not.mo").string(), dir);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_FALSE(bad.err.empty());
}

TEST(Hand, EvaluatesAndEstimatesAndNamesAMalformedCard) {
  testsupport::TempDir dir;
  auto eval = Cardshell("hand eval --hand 'Kh Ks' --board 'Kd,2c,2h'", dir);
  EXPECT_EQ(eval.exitCode, 0) << eval.err;
  EXPECT_EQ(eval.out.substr(0, eval.out.find(' ')), "NN_TYPE_NN_HULU");

  auto strength = Cardshell("hand strength --hand 'Ah As' --board '2c 7d 9h'", dir);
  EXPECT_EQ(strength.exitCode, 0) << strength.err;
  EXPECT_GT(std::stod(strength.out), 50.0);

  auto batch = Cardshell("hand strength --batch", dir, "Ah As\nAh As | 2c 7d 9h\n7c 2d | 0x0e 0x1e 0x2e\n");
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_EQ(std::count(batch.out.begin(), batch.out.end(), '\n'), 3) << batch.out;

  auto bad = Cardshell("hand eval --hand 'Kh Zz' --board 'Kd 2c 2h'", dir);
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("Zz"), std::string::npos) << bad.err;
}

TEST(Hand, RefusesDuplicatesWrongCountsAndMoreThanADeck) {
  testsupport::TempDir dir;
  std::string thousands;
  for (int i = 0; i < 3000; ++i) thousands += "0x4e ";
  const struct {
    std::string args;
    const char* message;
  } cases[] = {{"hand eval --hand 'Kh Kh' --board 'Kd 2c 2h'", "card Kh is given twice"},
               {"hand strength --hand 'Ah'", "the hand needs 2 cards, got 1"},
               {"hand strength --hand 'Ah Kh' --board '2c'", "the board needs none or 3 to 5 cards, got 1"},
               {"hand strength --hand 'Ah Kh' --board '2c 3c 4c' --unseen '5c 2c'", "card 2c is given twice"},
               {"hand strength --hand 'Ah Kh' --board '2c 3c 4c' --unseen '" + thousands + "'",
                "more cards than the deck's 52"}};
  for (const auto& c : cases) {
    auto run = Cardshell(c.args, dir);
    EXPECT_NE(run.exitCode, 0) << c.args.substr(0, 80);
    EXPECT_TRUE(run.out.empty()) << c.args.substr(0, 80) << ": " << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args.substr(0, 80) << ": " << run.err;
  }
}

TEST(Hand, AMalformedCardIsQuotedShortAndEscaped) {
  testsupport::TempDir dir;
  const std::string token = std::string("Z\0", 2) + std::string(10 << 20, 'K');
  auto run = Cardshell("hand strength --batch", dir, "Ah Kh\nAh " + token + "\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.out, "94\n") << "the line before is still answered";
  EXPECT_EQ(run.err, "line 2: malformed card \"Z\\x00" + std::string(30, 'K') + "\"... (10485762 bytes)\n");
}

// Tests run as root, whom file modes do not stop: without its capabilities root is held to them.
constexpr const char* kWithoutCapabilities = "setpriv --inh-caps=-all --bounding-set=-all ";

TEST(FileCommands, NameWhyAPathIsNotAReadableFile) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "gone", dir / "link");
  testsupport::WriteFile(dir / "locked", "not for this user");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
  const bool lockHolds = std::system((kWithoutCapabilities + std::string("cat ") + (dir / "locked").string() +
                                      " >/dev/null 2>&1")
                                         .c_str()) != 0;
  const struct {
    const char* name;
    const char* reason;
    const char* prefix = "";
  } cases[] = {{"none", "no such file: "},
               {"folder", " is a directory, not a file"},
               {"pipe", " is a FIFO, not a regular file"},
               {"link", "dangling symbolic link: "},
               {"locked", ": Permission denied", kWithoutCapabilities}};
  for (const char* command : {"crc", "mo dump"}) {
    for (const auto& c : cases) {
      if (*c.prefix && !lockHolds) {
        ADD_FAILURE() << "file modes do not hold even without capabilities; the unreadable case is untested";
        continue;
      }
      const auto path = (dir / c.name).string();
      auto run = Cardshell(std::string(command) + " " + path, dir, "", c.prefix);
      EXPECT_NE(run.exitCode, 0) << command << " " << c.name;
      EXPECT_TRUE(run.out.empty()) << command << " " << c.name << ": " << run.out;
      EXPECT_EQ(run.err.rfind(std::string(command) + ": ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << command << " " << c.name << ": " << run.err;
    }
  }
}

}  // namespace
