// The content-author commands as a user runs them: output on standard output, errors on standard
// error with a non-zero exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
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

Run Cardshell(const std::string& args, const testsupport::TempDir& dir, const std::string& input = "") {
  auto err = dir / "err.txt";
  auto in = dir / "in.txt";
  testsupport::WriteFile(in, input);
  std::string command = std::string(CARDSHELL_EXE) + " " + args + " <" + in.string() + " 2>" + err.string();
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

}  // namespace
