// pb.encode and pb.decode called from Lua on a 30-field message with nesting (bench_pb_table.proto)
// against libprotobuf's generated SerializeToString and ParseFromString of the same messages, the
// way a C++ user gets them fastest: serializing into one reused string, parsing into one reused
// message or into a message on an arena with a reused first block. Each repetition of each
// benchmark makes a pool of fresh random messages (new values, text lengths and element counts
// every time), walked in turn; the Lua side gets them as tables or as the same wire bytes. A deep
// copy of a decoded table in Lua shows what building the tables in Lua costs; C written for this
// schema that only makes the decoded tables, or only reads them, shows the least the Lua side of
// each direction can cost (bench_pb_tables.h). Run through bench/lua/run_pb.sh.
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include <lua.hpp>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_pb_table.pb.h"
#include "bench_pb_tables.h"
#include "lua/host/pb/luaopen_pb.h"

namespace {

// Enough distinct messages that no branch predictor or cache learns one of them.
constexpr int kMessages = 256;

int Between(std::mt19937_64& rng, int least, int most) {
  return std::uniform_int_distribution<int>(least, most)(rng);
}

std::string RandomText(std::mt19937_64& rng, int shortest, int longest) {
  std::string text(static_cast<size_t>(Between(rng, shortest, longest)), 'a');
  for (char& c : text) c = static_cast<char>('a' + rng() % 26);
  return text;
}

void RandomCard(std::mt19937_64& rng, bench::Card* card) {
  card->set_suit(static_cast<int32_t>(rng() % 4));
  card->set_rank(static_cast<int32_t>(2 + rng() % 13));
}

void RandomSeat(std::mt19937_64& rng, bench::Seat* seat) {
  seat->set_player_id(static_cast<int64_t>(rng() >> 20));
  seat->set_nickname(RandomText(rng, 4, 16));
  seat->set_chips(static_cast<int64_t>(rng() % 10000000));
  for (int i = Between(rng, 0, 2); i > 0; --i) RandomCard(rng, seat->add_hand());
  seat->set_folded(rng() % 2);
}

bench::Table RandomTable(std::mt19937_64& rng) {
  bench::Table t;
  t.set_table_id(static_cast<int64_t>(rng() >> 16));
  t.set_name(RandomText(rng, 8, 24));
  t.set_kind(rng() % 2 ? bench::CASH : bench::TOURNAMENT);
  t.set_small_blind(static_cast<int32_t>(rng() % 1000));
  t.set_big_blind(static_cast<int32_t>(rng() % 2000));
  t.set_pot(static_cast<int64_t>(rng() % 100000000));
  t.set_round(static_cast<uint32_t>(rng() % 5));
  t.set_rake(static_cast<double>(rng() % 1000) / 100.0);
  t.set_speed(static_cast<float>(rng() % 100) / 10.0f);
  t.set_private_table(rng() % 2);
  std::string token(static_cast<size_t>(Between(rng, 8, 32)), '\0');
  for (char& c : token) c = static_cast<char>(rng() % 256);
  t.set_token(token);
  t.set_dealer(RandomText(rng, 4, 12));
  for (int i = Between(rng, 0, 5); i > 0; --i) RandomCard(rng, t.add_board());
  for (int i = Between(rng, 2, 9); i > 0; --i) RandomSeat(rng, t.add_seats());
  for (int i = Between(rng, 0, 6); i > 0; --i) t.add_side_pots(static_cast<int32_t>(rng() % 100000));
  for (int i = Between(rng, 1, 6); i > 0; --i)
    (*t.mutable_stats())[RandomText(rng, 3, 8)] = static_cast<int64_t>(rng() % 1000);
  t.set_delta(static_cast<int64_t>(rng() % 200000) - 100000);
  t.set_stamp(rng());
  t.set_hand_id(rng());
  t.set_timeout(static_cast<int32_t>(rng() % 60));
  t.set_locale(RandomText(rng, 2, 5));
  t.set_max_seats(9);
  t.set_min_buy_in(static_cast<int32_t>(rng() % 10000));
  t.set_max_buy_in(static_cast<int32_t>(rng() % 100000));
  t.set_straddle(rng() % 2);
  t.set_currency(RandomText(rng, 3, 3));
  RandomSeat(rng, t.mutable_winner());
  t.set_ante(static_cast<int32_t>(rng() % 100));
  t.set_version(static_cast<uint32_t>(rng() % 1000));
  t.set_room(RandomText(rng, 6, 20));
  return t;
}

// New messages on every call, so no repetition sees the values of another.
std::vector<bench::Table> FreshTables() {
  static uint64_t seed = 0;
  std::mt19937_64 rng(++seed);
  std::vector<bench::Table> tables;
  for (int i = 0; i < kMessages; ++i) tables.push_back(RandomTable(rng));
  return tables;
}

std::vector<std::string> WiresOf(const std::vector<bench::Table>& tables) {
  std::vector<std::string> wires;
  for (const auto& t : tables) wires.push_back(t.SerializeAsString());
  return wires;
}

// The Lua side: "pb" with the schema loaded from the same .proto text by "protoc".
class LuaSide {
 public:
  LuaSide() : L(luaL_newstate()) {
    luaL_openlibs(L);
    luaL_requiref(L, "pb", luaopen_pb, 1);
    luaL_requiref(L, "protoc", luaopen_protoc, 1);
    lua_pop(L, 2);
    std::ifstream file(BENCH_PB_PROTO);
    std::stringstream text;
    text << file.rdbuf();
    lua_pushstring(L, text.str().c_str());
    lua_setglobal(L, "schema");
    PushTableBuilder(L, &messages_);
    lua_setglobal(L, "buildTables");
    PushTableReader(L);
    lua_setglobal(L, "readTables");
    Run(R"(
      protoc:load(schema, "bench_pb_table.proto")
      wires, tables = {}, {}
      function encode(i) return pb.encode("bench.Table", tables[i]) end
      function decode(i) return pb.decode("bench.Table", wires[i]) end
      local function copy(t)
        local c = {}
        for k, v in pairs(t) do c[k] = type(v) == "table" and copy(v) or v end
        return c
      end
      function copyTable(i) return copy(tables[i]) end
      function build(i) return buildTables(i) end
      function read(i) return readTables(tables[i]) end
    )");
  }
  ~LuaSide() { lua_close(L); }

  // Hands the wires over, with the tables they decode to.
  void Prepare(const std::vector<std::string>& wires) {
    messages_.resize(wires.size());
    for (size_t i = 0; i < wires.size(); ++i) messages_[i].ParseFromString(wires[i]);
    lua_getglobal(L, "wires");
    for (size_t i = 0; i < wires.size(); ++i) {
      lua_pushlstring(L, wires[i].data(), wires[i].size());
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_pop(L, 1);
    Run("for i, w in ipairs(wires) do tables[i] = pb.decode('bench.Table', w) end collectgarbage()");
  }
  // Calls the global function `name` with message number i (from 0); its result stays unread.
  void Call(const char* name, size_t i) {
    lua_getglobal(L, name);
    lua_pushinteger(L, static_cast<lua_Integer>(i + 1));
    lua_call(L, 1, 1);
    lua_pop(L, 1);
  }

 private:
  void Run(const char* code) {
    if (luaL_dostring(L, code) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
  }
  lua_State* L;
  std::vector<bench::Table> messages_;  // the wires parsed, for buildTables
};

LuaSide& Lua() {
  static LuaSide side;
  return side;
}

// Into one string, which keeps its room from one message to the next.
void LibprotobufSerialize(benchmark::State& state) {
  const auto tables = FreshTables();
  std::string bytes;
  size_t i = 0;
  for (auto _ : state) {
    tables[i++ % kMessages].SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  size_t total = 0;
  for (const auto& t : tables) total += t.ByteSizeLong();
  state.counters["bytes"] = static_cast<double>(total) / kMessages;
}

// Into one message, cleared by each parse, which keeps its strings and nested messages for reuse.
void LibprotobufParse(benchmark::State& state) {
  const auto wires = WiresOf(FreshTables());
  bench::Table table;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.ParseFromString(wires[i++ % kMessages]));
    benchmark::ClobberMemory();
  }
}

// A new message on an arena per parse, the arena's first block reused: no allocation at all.
void LibprotobufParseArena(benchmark::State& state) {
  const auto wires = WiresOf(FreshTables());
  std::vector<char> block(64 * 1024);
  google::protobuf::ArenaOptions options;
  options.initial_block = block.data();
  options.initial_block_size = block.size();
  size_t i = 0;
  for (auto _ : state) {
    google::protobuf::Arena arena(options);
    auto* table = google::protobuf::Arena::CreateMessage<bench::Table>(&arena);
    benchmark::DoNotOptimize(table->ParseFromString(wires[i++ % kMessages]));
    benchmark::ClobberMemory();
  }
}

// Calls the Lua function `name` on each message of a fresh pool in turn.
void LuaCalls(benchmark::State& state, const char* name) {
  Lua().Prepare(WiresOf(FreshTables()));
  size_t i = 0;
  for (auto _ : state) Lua().Call(name, i++ % kMessages);
}

void PbEncode(benchmark::State& state) { LuaCalls(state, "encode"); }
void PbDecode(benchmark::State& state) { LuaCalls(state, "decode"); }
// What making the decoded tables alone costs in Lua: a deep copy of one.
void LuaTableCopy(benchmark::State& state) { LuaCalls(state, "copyTable"); }
// The least the Lua side can cost: the decoded tables made by C written for the schema, from
// parsed messages; every field of them read raw by such C.
void LuaTablesMade(benchmark::State& state) { LuaCalls(state, "build"); }
void LuaTablesRead(benchmark::State& state) { LuaCalls(state, "read"); }

BENCHMARK(LibprotobufSerialize)->Unit(benchmark::kNanosecond);
BENCHMARK(PbEncode)->Unit(benchmark::kNanosecond);
BENCHMARK(LibprotobufParse)->Unit(benchmark::kNanosecond);
BENCHMARK(LibprotobufParseArena)->Unit(benchmark::kNanosecond);
BENCHMARK(PbDecode)->Unit(benchmark::kNanosecond);
BENCHMARK(LuaTableCopy)->Unit(benchmark::kNanosecond);
BENCHMARK(LuaTablesMade)->Unit(benchmark::kNanosecond);
BENCHMARK(LuaTablesRead)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
