/*
 * Runs the built executable as a separate process and checks what a user or script can see: exit
 * status, standard output, standard error and the log file. Cardshell() goes through a shell and
 * collects all of these, while the Ctrl-C test forks by itself because it needs the process id.
 * Tests that need an update publish content behind a local nginx, start the run against that app
 * folder, and keep its data and logs in a temporary folder. The outcomes have distinct statuses,
 * so many tests check the status together with the last printed line.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hot_update_content.h"
#include "support/nginx.h"
#include "support/openssl_keys.h"
#include "support/temp_dir.h"

namespace {

struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the real executable as a user would, standard output and error kept apart.
// `cwd`, when given, is the working directory (where local-mode scripts are read).
Result Cardshell(const std::string& args, const testsupport::TempDir& dir,
                 const std::filesystem::path& cwd = {}) {
  // The pipe carries standard output alone, so standard error goes through a file. A later run
  // with the same folder overwrites it, which is harmless because its text is copied into the
  // Result.
  auto errFile = dir / "stderr.txt";
  // The shell splits this line at spaces, so paths put into args must not contain any.
  std::string command = std::string(CARDSHELL_EXE) + " " + args + " 2>" + errFile.string();
  if (!cwd.empty()) command = "cd " + cwd.string() + " && " + command;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 512> buffer{};
  while (auto n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // Waits for the command to end, so the error file is complete when it is read on the next line.
  int status = pclose(pipe);
  return {WEXITSTATUS(status), out, testsupport::ReadFile(errFile)};
}

// The server's address as the content names it: without the trailing slash.
std::string BaseUrl(const testsupport::Nginx& nginx) {
  auto base = nginx.Url("/");
  base.pop_back();
  return base;
}

// The updated game's tour, each step printing what it saw; a step that fails prints its error.
constexpr const char* kDemoTour =
    "demo game: resources 1.0.1\n"
    "home: title shaded from gold (1.00, 0.86, 0.35) at the top to orange (0.95, 0.45, 0.10)\n"
    "home: Play held at scale 0.80, back to 1.00 when let go\n"
    "home: sound switched off, then on; now on\n"
    "language en: Welcome to the card table\n"
    "language: E_Sys_SwitchLanguage th\n"
    "language th: ยินดีต้อนรับสู่โต๊ะไพ่\n"
    "bundle login_res.unity3d (needs common_prefabs.unity3d, loaded): LoginPanel with Title, BtnGuest, "
    "BtnGoogle, BtnFacebook, Tip\n"
    "pb: demo.TableState in 101 bytes, back: table 7 \"Dragon Room\" at FLOP, 2 seats, pot 1250000, seat 3 "
    "to act\n"
    "cjson: 2 rooms in 99 characters, back: Dragon Room (6 seats), Tiger Room (9 seats)\n"
    "tabs: none -> Rooms, Rooms -> Friends, Friends -> Shop, Shop -> Rooms; current Rooms\n"
    "lobby: 12 rooms, showing Dragon Room, Tiger Room, Phoenix Room, Turtle Room\n"
    "lobby: dragged up three rooms, showing Turtle Room, Crane Room, Panda Room, Lotus Room\n"
    "lobby: tapped Crane Room, room 4\n"
    "lobby: scrolled to room 9, showing Pearl Room, Wolf Room, Falcon Room\n"
    "scores: 40 players, showing #1 98750 to #6 92500 (6 rows whole, 7 views)\n"
    "scores: dragged up ten rows, showing #11 86250 to #16 80000 (6 rows whole, 7 views)\n"
    "hand: As Ks on Qs Js 2d, strength 60 of 100\n"
    "sign-in: Google, result 0, player \"Desktop Player\", in a later frame: true\n"
    "routine: round 1, round 2, round 3, a quarter of a second of game time apart\n"
    "qr: scanned cardshell://room/42\n"
    "game ended\n";

TEST(CardshellRun, TheEmbeddedDemoBootsIntoTheUpdatedGameWhichEndsIt) {
  testsupport::TempDir dir;
  auto result = Cardshell("run --fps 0 --timeout 20 --language en_US", dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The whole output is compared, so a log line that strayed onto standard output would fail the
  // test as surely as a wrong step.
  EXPECT_EQ(result.out, kDemoTour);
  result = Cardshell("run --fps 0 --timeout 20 --until entered", dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "entered game\n") << "the run stops at the hand-over";
}

// The game runs until it quits the app; one that cannot start ends the run with its error.
TEST(CardshellRun, TheGameRunsToItsEndOrFailsToStart) {
  apptest::HotUpdateContent content;
  testsupport::Nginx nginx(content.www());
  // The published document names the server's address, so nginx has to be up before the content is
  // written.
  content.Publish(BaseUrl(nginx));
  // In the first case frames goes from nil to 1, 2 and 3 over three updates, and the third one
  // prints and quits. In the second the parameter list is cut short, so the script does not
  // compile and "started" is not printed either. In the third the script is valid, but the run
  // stops at the hand-over before its print can run.
  struct Case {
    const char* main;
    const char* until;
    int exitCode;
    const char* out;
  } cases[] = {
      {"function update() frames = (frames or 0) + 1 if frames == 3 then print('three frames') os.exit() end "
       "end",
       "ended", 0, "three frames\ngame ended\n"},
      {"print('started') function start(", "ended", 6,
       "game failed: [string \"LuaScript\"]:1: <name> or '...' expected near <eof>\n"},
      {"print('never')", "entered", 0, "entered game\n"},
      // A sign-in reaches the stand-in host layer, whose answer comes back to the game in a frame.
      {"local asked ZanuSDK.ZanuSDKEvent.SetAuthLoginCallback(function(code, data) print('signed in: ' .. "
       "code .. "
       "' ' .. data .. (engine.Time.frameCount > asked and ' in a later frame' or ' at once')) os.exit() "
       "end) "
       "asked = engine.Time.frameCount "
       "ZanuSDK.ZanuSDKAuth.GetAuth(ZanuSDK.ZanuSDKAuthGoogleOptions.new()):Login()",
       "ended", 0,
       "signed in: 0 {\"userid\":\"desktop-player-0001\",\"name\":\"Desktop Player\",\"email\":"
       "\"player@desktop.invalid\",\"access_token\":\"desktop-token-0001\"} in a later frame\ngame ended\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.main);
    // A new folder for each case gives it its own script and an empty data directory, so no case
    // starts from resources an earlier one installed.
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "Assets/Scripts/LuaScripts/main.lua.bytes", c.main);
    auto result = Cardshell("run --fps 0 --timeout 20 --language en_US --until " + std::string(c.until) +
                                " --app " + content.app().string() + " --data " + (dir / "data").string(),
                            dir, dir.path());
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
}

// An app built with "require_signed_scripts" runs a script bundle only when its scripts are signed
// with the key whose public half it carries; the content tools make that bundle from a private key
// file made here.
TEST(CardshellRun, AnAppThatRequiresSignedScriptsRunsOnlyASignedScriptBundle) {
  apptest::HotUpdateContent content;
  testsupport::Nginx nginx(content.www());
  content.Publish(BaseUrl(nginx));
  testsupport::TempDir dir;
  const auto key = testsupport::MakeRsaKeyPair(dir.path());
  auto configPath = content.app() / "resources/appconfig.json";
  auto config = nlohmann::json::parse(testsupport::ReadFile(configPath));
  config["configs"][0]["res_load_mode"] = 2;
  testsupport::WriteFile(configPath, config.dump());
  // The command ends its output with a newline, which must go before the key is put into the
  // settings.
  auto publicKey = Cardshell("script keyblob " + key.publicPem.string(), dir).out;
  publicKey.pop_back();
  const auto settings = content.app() / "resources/build-settings.json";
  // A braced list of pairs that each start with a string becomes a JSON object here, not an array.
  testsupport::WriteFile(settings, nlohmann::json{{"script_key", "0123456789abcdef0123456789abcdef"},
                                                  {"script_iv", "fedcba9876543210"},
                                                  {"script_public_key", publicKey},
                                                  {"require_signed_scripts", true}}
                                       .dump());
  // The leading remark is there for its length: its 74 bytes and the 55 of the function make 129,
  // just over the 128 below which data is refused as too short. Without it the main.lua case would
  // fail on length and not on the signature.
  testsupport::WriteFile(dir / "main.lua",
                         "-- the entry script of a game whose studio checks its code before it runs\n"
                         "function start() print('a checked game') os.exit() end\n");
  // At 18 bytes this stops at the length check, before any signature is looked at.
  testsupport::WriteFile(dir / "short.lua", "print('unchecked')");
  // The settings file must already be written, as it is passed in here. Signing then takes the
  // protected file as its input, so the "protected" case below is the same script with the last
  // step left out.
  apptest::Tool("script protect " + (dir / "main.lua").string() + " -o " + (dir / "protected").string() +
                " --settings " + settings.string());
  apptest::Tool("script sign " + (dir / "protected").string() + " --key " + key.privatePem.string() + " -o " +
                (dir / "signed").string());
  auto tampered = testsupport::ReadFile(dir / "signed");
  // Flips one bit in the middle and leaves the size alone, so the length check still passes and
  // the signature has to reveal the change.
  tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 0x01);
  testsupport::WriteFile(dir / "tampered", tampered);
  struct Case {
    const char* main;
    int exitCode;
    const char* out;
  } cases[] = {
      {"signed", 0, "a checked game\ngame ended\n"},
      {"protected", 6, "game failed: data has invalid signature!\n"},
      {"main.lua", 6, "game failed: data has invalid signature!\n"},
      {"short.lua", 6, "game failed: data length less than 128!\n"},
      {"tampered", 6, "game failed: data has invalid signature!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.main);
    // Each case is laid out under a folder of its own, so the bundle packed from it holds that one
    // script.
    const auto scripts = dir / "scripts" / c.main;
    testsupport::WriteFile(scripts / "Assets/Scripts/LuaScripts/main.lua.bytes",
                           testsupport::ReadFile(dir / c.main));
    // Writes over the app's shipped bundle, so the next run gets this case's script. No working
    // directory is passed to that run, unlike in the test before.
    apptest::Tool("bundle pack " + scripts.string() + " -o " +
                  (content.app() / "shipped/lua_scripts.unity3d").string());
    auto result = Cardshell("run --fps 0 --timeout 20 --language en_US --app " + content.app().string() +
                                " --data " + (dir / "data").string(),
                            dir);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(CardshellRun, AnAppWhoseServersCannotBeReachedEndsInTheRetryWindowAfterItsRetries) {
  testsupport::TempDir dir;
  // The configuration has a name but no server addresses, so the first download, the language
  // list, already fails.
  testsupport::WriteFile(dir / "app/resources/appconfig.json",
                         R"({"select": 0, "configs": [{"name": "mine[development]"}]})");
  auto data = dir / "data";
  auto log = dir / "log.txt";
  auto result = Cardshell("run --fps 0 --retries 2 --language en_US --app " + (dir / "app").string() +
                              " --data " + data.string() + " --log " + log.string(),
                          dir);
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_EQ(result.out,
            "retry window: Download language[en] failed. Please check your network connection.\n");
  auto text = testsupport::ReadFile(log);
  int attempts = 0;
  // Each pass through the flow is counted by its request for the language history in the log.
  // Searching on from at + 1 steps past the match just found; otherwise the loop would not end.
  for (auto at = text.find("historyLanguage"); at != std::string::npos;
       at = text.find("historyLanguage", at + 1))
    ++attempts;
  EXPECT_EQ(attempts, 3) << "the first flow and two retries";
  // The folder was only named on the command line, so the run itself must have created it, even
  // though the boot failed.
  EXPECT_TRUE(std::filesystem::is_directory(data));
}

// The flow says where it ended: a retry window it could not draw still ends the boot with its text.
TEST(CardshellRun, ARetryWindowThatCannotBeDrawnStillEndsTheBootWithItsText) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "app/resources/appconfig.json",
                         R"({"select": 0, "configs": [{"name": "mine[development]"}]})");
  // A lone brace is not valid JSON, so the retry window's layout cannot be loaded. Status and text
  // must still equal those of the test above.
  testsupport::WriteFile(dir / "app/resources/GameUpgrade/UpdateErrorTip.json", "{");
  auto log = dir / "log.txt";
  auto result = Cardshell(
      "run --fps 0 --timeout 10 --language en_US --app " + (dir / "app").string() + " --log " + log.string(),
      dir);
  EXPECT_EQ(result.exitCode, 3) << testsupport::ReadFile(log);
  EXPECT_EQ(result.out,
            "retry window: Download language[en] failed. Please check your network connection.\n");
}

// The update dialog is forced when the remote manifest asks the user: it offers only "update now",
// so an answer of later or close cannot be given; the run installs the update and says so.
TEST(CardshellRun, AnAnswerTheForcedUpdateDialogCannotTakeIsLoggedAsOverridden) {
  apptest::HotUpdateContent content;
  testsupport::Nginx nginx(content.www());
  content.Publish(BaseUrl(nginx));
  const auto documentPath = content.www() / "cfg/version";
  auto document = nlohmann::json::parse(testsupport::ReadFile(documentPath));
  // Raising this to the update's own version is what makes the manifest ask the user. The edit
  // must follow Publish, which writes the document being changed.
  document["version"]["android"]["sentientResVer"] = "1.0.1";
  testsupport::WriteFile(documentPath, document.dump());
  // The second answer is given in capitals and logged in lower case, so the option is matched
  // without regard to case. "now" is the answer the dialog can take, so nothing is logged for it.
  struct Case {
    const char* answer;
    const char* logged;  // the override's line, or none
  } cases[] = {
      {"later",
       "--on-update later overridden: the update is forced, so the dialog is answered with update now"},
      {"CLOSE",
       "--on-update close overridden: the update is forced, so the dialog is answered with update now"},
      {"now", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    testsupport::TempDir dir;
    const auto log = dir / "log.txt";
    auto result =
        Cardshell("run --fps 0 --timeout 30 --language en_US --until entered --summary json --on-update " +
                      std::string(c.answer) + " --app " + content.app().string() + " --data " +
                      (dir / "data").string() + " --log " + log.string(),
                  dir);
    ASSERT_EQ(result.exitCode, 0) << result.err << testsupport::ReadFile(log);
    // The run stops at the hand-over, so the game prints nothing and the summary is the first
    // line, followed by "entered game".
    EXPECT_EQ(nlohmann::json::parse(result.out.substr(0, result.out.find('\n')))["version_after"], "1.0.1");
    std::istringstream lines(testsupport::ReadFile(log));
    std::vector<std::string> overrides;
    for (std::string line; std::getline(lines, line);)
      if (line.find("overridden") != std::string::npos) overrides.push_back(line);
    // Comparing the whole list catches a missing line, a repeated one and, for "now", one that
    // should not be there.
    EXPECT_EQ(overrides, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{})
        << "said once";
  }
}

TEST(CardshellRun, ResourcesBelowTheLowestVersionEndInTheStoreUpdate) {
  testsupport::TempDir dir;
  apptest::HotUpdateContent content;
  testsupport::Nginx nginx(content.www());
  // The lowest version allowed is 2.0.0, above the 1.0.1 the published update leads to, so
  // updating the resources would not be enough and the run ends with the store address.
  content.Publish(BaseUrl(nginx), "2.0.0", "market://details?id=com.example.game");
  auto result = Cardshell("run --fps 0 --language en_US --app " + content.app().string(), dir);
  EXPECT_EQ(result.exitCode, 4) << result.err;
  EXPECT_EQ(result.out, "store update: market://details?id=com.example.game\n");
}

TEST(CardshellRun, ABrokenConfigurationIsReportedOnStandardErrorWithAnExitCode) {
  testsupport::TempDir dir;
  // This is valid JSON, so it gets through parsing; what fails is the choice of entry 3 from an
  // empty list.
  testsupport::WriteFile(dir / "app/resources/appconfig.json", R"({"select": 3, "configs": []})");
  auto log = dir / "log.txt";
  auto result = Cardshell("run --fps 0 --app " + (dir / "app").string() + " --log " + log.string(), dir);
  EXPECT_EQ(result.exitCode, 7) << "quit has a status of its own, apart from a failed command's 1";
  EXPECT_EQ(result.out, "quit\n");
  EXPECT_NE(
      testsupport::ReadFile(log).find("appconfig.json: \"select\" is 3, but there are 0 configurations"),
      std::string::npos);
}

TEST(CardshellRun, TimesOutWhenTheBootCannotFinish) {
  testsupport::TempDir dir;
  // At 30 frames a second, 0.2 seconds leaves room for about six frames, too few for the boot to
  // finish.
  auto result = Cardshell("run --fps 30 --timeout 0.2", dir);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.out, "timed out\n");
}

TEST(CardshellRun, UnknownPlatformIsAUsageError) {
  testsupport::TempDir dir;
  auto result = Cardshell("run --platform Symbian", dir);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("unknown platform Symbian"), std::string::npos) << result.err;
}

// The remote document names platforms in lower case; the option takes them so.
TEST(CardshellRun, APlatformNameIsTakenInAnyCase) {
  testsupport::TempDir dir;
  auto result = Cardshell("run --fps 0 --platform android", dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with("game ended\n")) << result.out;
}

// The embedded configuration is the demo's: an app directory without its own is refused, by name.
TEST(CardshellRun, AnAppDirectoryWithoutItsConfigurationIsAnErrorNamingTheFile) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "app/resources");
  auto result = Cardshell("run --fps 0 --timeout 10 --app " + (dir / "app").string(), dir);
  // A failed command gives 1, apart from the 7 of a run that started and then quit. Nothing goes
  // to standard output, so a script reading it gets no false result.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "run: no " + (dir / "app/resources/appconfig.json").string() +
                            ": an app directory needs its build configuration\n");
}

}  // namespace

namespace {

// Ctrl-C stops the run between frames: the run says so on its last line and exits 130, and the
// embedded demo has said first that it is the demo and where its servers are.
TEST(CardshellRun, CtrlCStopsTheRunTidily) {
  testsupport::TempDir dir;
  int err[2], out[2];
  ASSERT_EQ(pipe(err), 0);
  ASSERT_EQ(pipe(out), 0);
  // The executable is started without a shell in between, so pid is the run itself: the signal
  // reaches it directly and waitpid returns its own status.
  pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    dup2(out[1], 1);
    close(err[0]);
    close(out[0]);
    execl(CARDSHELL_EXE, CARDSHELL_EXE, "run", "--fps", "10", "--timeout", "60", nullptr);
    // Reached only when execl fails. _exit leaves without running the test program's exit handlers
    // or flushing its buffers a second time.
    _exit(127);
  }
  // The parent must drop its copies of the write ends, or the reads below would wait for an end of
  // file that cannot come.
  close(err[1]);
  close(out[1]);
  FILE* log = fdopen(err[0], "r");
  char* line = nullptr;
  std::size_t capacity = 0;
  // Blocks until the run has written a line, so the signal is not sent to a process that is still
  // being started.
  ASSERT_GT(getline(&line, &capacity, log), 0);
  const std::string first = line;
  free(line);
  EXPECT_TRUE(first.starts_with(
      "this is the embedded demo (no --app given): its content server is at http://127.0.0.1:"))
      << first;
  EXPECT_NE(first.find(", its boot-report service at https://127.0.0.1:"), std::string::npos) << first;
  kill(pid, SIGINT);
  // Read to the end first, so a full pipe never holds the run up.
  while (std::fgetc(log) != EOF) {
  }
  int status = 0;
  waitpid(pid, &status, 0);
  fclose(log);
  // Standard output is read after the exit; what was printed has waited in the pipe, which holds
  // the demo's few lines.
  FILE* results = fdopen(out[0], "r");
  std::string printed;
  char buffer[512];
  while (auto n = std::fread(buffer, 1, sizeof buffer, results)) printed.append(buffer, n);
  fclose(results);
  // A process ended by the signal's default action would not count as exited, so this tells a
  // handled Ctrl-C from a plain kill.
  ASSERT_TRUE(WIFEXITED(status)) << "the handler takes the signal";
  // 130 is the shell convention of 128 plus the signal number, 2 for SIGINT.
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_TRUE(printed.ends_with("interrupted\n")) << printed;
}

// Error lines are marked on standard error; --log-format json gives one object per line, before
// or after the subcommand; the --log file keeps the plain text the scripts read.
TEST(CardshellRun, LogLinesSayTheirLevel) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "app/resources/appconfig.json", R"({"select": 3, "configs": []})");
  const std::string app = " --app " + (dir / "app").string();
  auto text = Cardshell("run --fps 0" + app, dir);
  // The leading newline in the search demands that the mark starts a line, and that some other
  // line came before it.
  EXPECT_NE(text.err.find("\nerror: appconfig.json: \"select\" is 3"), std::string::npos) << text.err;
  EXPECT_EQ(text.err.find("\033["), std::string::npos) << "no colour off a terminal";

  // The same option is given before the subcommand and then after it; both must give the same kind
  // of output.
  for (const std::string& args :
       {"--log-format json run --fps 0" + app, "run --fps 0 --log-format json" + app}) {
    auto json = Cardshell(args, dir);
    EXPECT_EQ(json.exitCode, 7) << json.err;
    std::istringstream lines(json.err);
    std::string line;
    int errors = 0, count = 0;
    while (std::getline(lines, line)) {
      // Parsing throws on a line that is not JSON, which fails the test, so no plain line may slip
      // in between the objects.
      auto object = nlohmann::json::parse(line);
      ++count;
      EXPECT_EQ(object.size(), 3u) << line;
      EXPECT_TRUE(object["time"].get<std::string>().ends_with("Z")) << line;
      if (object["level"] == "error") {
        ++errors;
        EXPECT_NE(object["text"].get<std::string>().find("\"select\" is 3"), std::string::npos) << line;
      }
    }
    EXPECT_GT(count, 0) << args;
    EXPECT_EQ(errors, 1) << args << ":\n" << json.err;
  }
  auto log = dir / "log.txt";
  Cardshell("run --fps 0 --log " + log.string() + app, dir);
  EXPECT_EQ(testsupport::ReadFile(log).find("error: "), std::string::npos);
}

TEST(CardshellRun, TemporaryFoldersGoUnderTmpdir) {
  testsupport::TempDir dir;
  const auto missing = dir / "no-such-folder";
  // Built by hand because the variable has to stand before the program's name, where Cardshell()
  // leaves no room. The folder does not exist, so creating one inside it fails and the error shows
  // the path that was tried.
  const std::string command = "TMPDIR=" + missing.string() + " " + CARDSHELL_EXE + " run --fps 0 2>&1";
  auto said = apptest::Capture(command);
  EXPECT_NE(said.find("cannot create a temporary directory " + missing.string() + "/cardshell-"),
            std::string::npos)
      << said;
}

}  // namespace

namespace {

TEST(CardshellRun, SummarySaysWhatTheBootDid) {
  testsupport::TempDir dir;
  auto result = Cardshell("run --fps 0 --summary json --data " + (dir / "data").string(), dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_TRUE(result.out.ends_with("}\ngame ended\n")) << result.out;
  // Cuts the final "game ended" line but keeps the closing brace. The game has printed its own
  // lines by then, so the summary is the last line left, found after the last newline.
  auto lines = result.out.substr(0, result.out.size() - std::string("\ngame ended\n").size());
  auto summary = nlohmann::json::parse(lines.substr(lines.rfind('\n') + 1));
  EXPECT_EQ(summary["version_before"], "1.0.0");
  EXPECT_EQ(summary["version_after"], "1.0.1");
  EXPECT_EQ(summary["downloaded"]["files"], 1) << summary.dump();
  // The expected size is taken from the pack on disk, so rebuilding the demo content does not
  // break the test.
  EXPECT_EQ(summary["downloaded"]["bytes"],
            std::filesystem::file_size(std::filesystem::path(CARDSHELL_DEMO_CONTENT_DIR) /
                                       "server/Packs/Upgrade/Android/1.0.0_1.0.1.zip"));
  EXPECT_GT(summary["installed_files"], 3) << summary.dump();
  for (const char* stage : {"splash", "upgrade", "game"})
    EXPECT_TRUE(summary["stage_seconds"].contains(stage)) << stage;
  EXPECT_EQ(summary["outcome"], "game ended");
  EXPECT_NE(result.err.find("\nresources 1.0.0 → 1.0.1 installed\n"), std::string::npos) << result.err;

  // Booted again, nothing is downloaded or installed.
  auto again = Cardshell("run --fps 0 --until entered --summary json --data " + (dir / "data").string(), dir);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // Here the run stops before the game prints, so the summary is the first line and not the last.
  // The data folder is the one the first run filled, hence 1.0.1 as the version before.
  auto second = nlohmann::json::parse(again.out.substr(0, again.out.find('\n')));
  EXPECT_EQ(second["version_before"], "1.0.1");
  EXPECT_EQ(second["downloaded"]["files"], 0) << second.dump();
  EXPECT_EQ(second["outcome"], "entered game");
  EXPECT_EQ(again.err.find(" installed\n"), std::string::npos) << again.err;
}

}  // namespace
