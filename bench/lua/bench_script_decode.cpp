// Reading a 10 MiB protected script: CryptUtil::Decode in this process (the app's path, key and IV
// from the app's build settings), the shipped `cardshell script decode` as a process, and
// `openssl enc -d -aes-256-cbc -base64 -A` as a process on the same Base64 body. Each repetition
// makes a fresh random script and runs the three in turn, in an order that rotates; medians are
// printed side by side with their ratios. `openssl version` and `cardshell --help` give the cost of
// starting each process, which the last lines take off; then the peak resident memory of the
// shipped command beside openssl's, from untimed runs under GNU time.
//   bench_script_decode CARDSHELL_EXE WORK_DIR [REPETITIONS] [MIB]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "lua/host/AesHelper.h"
#include "lua/host/CryptUtil.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kIv = "fedcba9876543210";

std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lua-looking lines of random words and numbers, `size` bytes.
std::string RandomScript(std::size_t size, std::mt19937_64& random) {
  static const char* words[] = {"local", "function", "return", "end", "card",
                                "hand",  "table",    "insert", "self"};
  std::string script;
  script.reserve(size + 64);
  while (script.size() < size) {
    script += words[random() % 9];
    script += " v" + std::to_string(random() % 100000) + " = \"" + std::to_string(random()) + "\"\n";
  }
  script.resize(size);
  return script;
}

// Runs a command with its standard output to `out` (and standard error to /dev/null); the wall
// time in milliseconds, from before the process is made to after it is reaped.
double RunProcess(const std::vector<std::string>& argv, const fs::path& out = "/dev/null") {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
  return ms;
}

// Peak resident KiB of one run of a command, from GNU time: it forks before starting the command,
// so the figure is the command's own (a child spawned from here would start from this process's
// pages).
double PeakKiB(std::vector<std::string> argv, const fs::path& work) {
  const fs::path figure = work / "peak.txt";
  argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", figure.string()});
  RunProcess(argv);
  return std::stod(Read(figure));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Check(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(std::string("wrong result: ") + what);
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CARDSHELL_EXE WORK_DIR [REPETITIONS] [MIB]\n", argv[0]);
    return 2;
  }
  const std::string cardshell = argv[1];
  const fs::path work = argv[2];
  const int repetitions = argc > 3 ? std::stoi(argv[3]) : 9;
  const std::size_t size = (argc > 4 ? std::stoul(argv[4]) : 10) << 20;
  fs::create_directories(work / "resources");
  const std::string settingsText = R"({"script_key": ")" + kKey + R"(", "script_iv": ")" + kIv + "\"}";
  Write(work / "resources" / "build-settings.json", settingsText);
  engine::EngineOptions options;
  options.persistentDir = work / "persistent";
  options.shippedDir = work / "shipped";
  options.resourceDir = work / "resources";
  engine::Engine::Reset(options);

  const auto file = work / "script.bytes", body = work / "script.b64", plain = work / "plain.lua";
  const auto settings = (work / "resources" / "build-settings.json").string();
  const std::vector<std::string> decode = {cardshell,     "script",     "decode",
                                           file.string(), "--settings", settings};
  const std::vector<std::string> openssl = {"openssl", "enc",    "-d",  "-aes-256-cbc",
                                            "-base64", "-A",     "-K",  Hex(kKey),
                                            "-iv",     Hex(kIv), "-in", body.string()};
  std::vector<double> inProcess, command, commandStart, peer, peerStart, commandPeak, peerPeak;
  std::mt19937_64 random(std::random_device{}());
  for (int rep = 0; rep < repetitions; ++rep) {
    const auto script = RandomScript(size, random);
    const std::string cipherText = Runtime::Encrypt::AesHelper::Encrypt(script, kKey, kIv);
    const std::string protectedFile = "\x12\xA2" + cipherText;
    Write(file, protectedFile);
    Write(body, cipherText);
    // Untimed: each side gives the script back.
    Check(Runtime::CryptUtil::Decode(Runtime::ViewOf(protectedFile)) == script, "CryptUtil::Decode");
    RunProcess(openssl, plain);
    Check(Read(plain) == script, "openssl enc -d");
    RunProcess(decode, plain);
    Check(Read(plain) == script, "cardshell script decode");
    commandPeak.push_back(PeakKiB(decode, work));
    peerPeak.push_back(PeakKiB(openssl, work));

    std::vector<std::function<void()>> sides = {
        [&] {
          const auto start = Clock::now();
          const auto text = Runtime::CryptUtil::Decode(Runtime::ViewOf(protectedFile));
          inProcess.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          Check(text.size() == script.size(), "CryptUtil::Decode");
        },
        [&] { command.push_back(RunProcess(decode)); },
        [&] { peer.push_back(RunProcess(openssl)); },
        [&] {
          peerStart.push_back(RunProcess({"openssl", "version"}));
        },
        [&] {
          commandStart.push_back(RunProcess({cardshell, "--help"}));
        },
    };
    std::rotate(sides.begin(), sides.begin() + rep % sides.size(), sides.end());
    for (auto& side : sides) side();
  }
  const double ours = Median(inProcess), tool = Median(command), theirs = Median(peer);
  const double start = Median(peerStart), toolStart = Median(commandStart);
  const double mib = static_cast<double>(size) / (1 << 20);
  std::printf("script of %.0f MiB (Base64 body %.1f MiB), %d fresh scripts, medians:\n", mib, mib * 4 / 3,
              repetitions);
  std::printf(
      "CryptUtil::Decode in-process     %8.1f ms   openssl enc -d process %8.1f ms   ratio %.2f (target <= "
      "1.00)\n",
      ours, theirs, ours / theirs);
  std::printf(
      "cardshell script decode process  %8.1f ms   openssl enc -d process %8.1f ms   ratio %.2f (target <= "
      "1.00)\n",
      tool, theirs, tool / theirs);
  std::printf(
      "CryptUtil::Decode in-process     %8.1f ms   openssl enc -d less its start     %8.1f ms   ratio %.2f\n",
      ours, theirs - start, ours / (theirs - start));
  std::printf(
      "script decode less its start     %8.1f ms   openssl enc -d less its start     %8.1f ms   ratio %.2f\n",
      tool - toolStart, theirs - start, (tool - toolStart) / (theirs - start));
  std::printf("(process start: cardshell --help %.1f ms, openssl version %.1f ms)\n", toolStart, start);
  const double peak = Median(commandPeak) / 1024, peerPeakMiB = Median(peerPeak) / 1024;
  std::printf("peak RSS: cardshell script decode %8.1f MiB   openssl enc -d %8.1f MiB   ratio %.2f\n", peak,
              peerPeakMiB, peak / peerPeakMiB);
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "bench_script_decode: %s\n", e.what());
  return 1;
}
